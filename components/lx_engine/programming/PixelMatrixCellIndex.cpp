#include "components/lx_engine/programming/PixelMatrixCellIndex.h"

#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "zephon_core/archive/ObjectAccess.h"

#include <algorithm>
#include <utility>

namespace {

bool accepts(const BitVector *filter, qint32 element)
{
    if (!filter)
        return true;
    return element >= 0 && std::size_t(element) < filter->size() && filter->test(std::size_t(element));
}

// True when the model element behind the fixture's element at `index`
// carries the counted flag.
bool isCounted(const FixtureModel &model, int index)
{
    const std::vector<FixtureModelElement> &elements = model.elements();
    return index >= 0 && std::size_t(index) < elements.size()
           && (elements[std::size_t(index)].flags & PixelMatrixCellIndex::kCountedElementFlag) != 0;
}

} // namespace

void PixelMatrixCellIndex::reset(const QSize &size)
{
    m_inside.clear();
    m_outside.clear();
    m_placements.clear();
    m_countedPairs = 0;
    m_size = size;
}

void PixelMatrixCellIndex::addCell(const QPoint &cell, qint32 fixture, qint32 element)
{
    mapFor(cell)[cell].push_back(Pair{fixture, element});
}

bool PixelMatrixCellIndex::removeCell(const QPoint &cell, qint32 fixture, qint32 element)
{
    CellMap &map = mapFor(cell);
    const auto found = map.find(cell);
    if (found == map.end())
        return false;
    std::vector<Pair> &pairs = found->second;
    const auto pair = std::find(pairs.begin(), pairs.end(), Pair{fixture, element});
    if (pair == pairs.end())
        return false;
    pairs.erase(pair);
    if (pairs.empty())
        map.erase(found);
    return true;
}

void PixelMatrixCellIndex::place(const PixelMatrixContentEntry::Key &key, const QPoint &cell, qint32 element,
                                 bool counted)
{
    addCell(cell, qint32(key.first), element);
    m_placements[key].push_back(Placement{cell, element, counted});
    if (counted)
        ++m_countedPairs;
}

void PixelMatrixCellIndex::addEntry(const PixelMatrixContentEntry &entry, Archive::DatabaseId databaseId,
                                    const BitVector *filter)
{
    if (entry.fixture() < 0)
        return;
    const auto fixture = Archive::getObjectInContext<Fixture>(Archive::ObjectId(entry.fixture()), databaseId);
    if (!fixture || fixture->fixtureModelId() < 0)
        return;
    const auto model =
        Archive::getObjectInContext<FixtureModel>(Archive::ObjectId(fixture->fixtureModelId()), databaseId);
    if (!model)
        return;

    const PixelMatrixContentEntry::Key key = entry.key();
    if (entry.isWholeFixture()) {
        const std::vector<QPoint> &cells = entry.cells(databaseId);
        const std::vector<quint32> &elementIds = fixture->elementIds();
        const std::size_t count = std::min(cells.size(), elementIds.size());
        for (std::size_t i = 0; i < count; ++i) {
            const qint32 element = qint32(elementIds[i]);
            if (accepts(filter, element))
                place(key, cells[i], element, isCounted(*model, int(i)));
        }
    } else if (accepts(filter, entry.element())) {
        const int index = entry.element() < 0 ? -1 : fixture->elementIndex(quint32(entry.element()));
        place(key, entry.position(), entry.element(), isCounted(*model, index));
    }
}

void PixelMatrixCellIndex::removeEntry(const PixelMatrixContentEntry &entry)
{
    const auto found = m_placements.find(entry.key());
    if (found == m_placements.end())
        return;
    for (const Placement &placement : found->second) {
        if (removeCell(placement.cell, entry.fixture(), placement.element) && placement.counted)
            --m_countedPairs;
    }
    m_placements.erase(found);
}

void PixelMatrixCellIndex::moveEntry(const PixelMatrixContentEntry &entry, const QPoint &offset)
{
    const auto found = m_placements.find(entry.key());
    if (found == m_placements.end())
        return;
    for (Placement &placement : found->second) {
        if (removeCell(placement.cell, entry.fixture(), placement.element))
            addCell(placement.cell + offset, entry.fixture(), placement.element);
        placement.cell += offset;
    }
}

void PixelMatrixCellIndex::resize(const QSize &size)
{
    m_size = size;
    CellMap inside;
    CellMap outside;
    for (CellMap *map : {&m_inside, &m_outside}) {
        for (auto &[cell, pairs] : *map)
            (isInside(cell) ? inside : outside).emplace(cell, std::move(pairs));
    }
    m_inside = std::move(inside);
    m_outside = std::move(outside);
}
