#include "components/lx_engine/programming/PixelMatrix.h"

#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureElement.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <array>
#include <functional>
#include <vector>

namespace {

using Key = PixelMatrix::Key;
using Cells = std::vector<QPoint>;

constexpr qint32 kCell = 65536;

// A database with the arrays pixel matrices read: fixtures, fixture
// elements, fixture models and pixel matrices.
class PixelMatrixDatabase : public ::testing::Test
{
protected:
    PixelMatrixDatabase()
    {
        using Archive::ArrayInfo;
        static const std::array<ArrayInfo, 5> table{{
            {Fixture::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("fixtures"), 0},
            {FixtureElement::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("elements"), 0},
            {FixtureModel::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("models"), 0},
            {PixelMatrix::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("matrices"), 0},
            {Archive::kNoArray, 0, QString(), 0},
        }};
        m_db = Archive::createDatabase(Archive::FormatInfo(), table);
    }
    ~PixelMatrixDatabase() override { Archive::closeDatabase(m_db); }

    void inTransaction(const std::function<void()> &edit)
    {
        Archive::Transaction transaction(m_db);
        edit();
        transaction.commit();
    }

    template <class T>
    quint32 add(const T &object, Archive::ObjectId id = Archive::kAnyObject)
    {
        inTransaction([&] {
            auto pointer = Archive::ObjectPtr<T>::make(object);
            Archive::createObject(T::kArrayId, id, pointer, m_db);
        });
        return id;
    }

    // A fixture bound to a model whose elements sit at `cells` (whole cells)
    // and carry `flags`; answers the fixture's number.
    qint32 addFixture(const Cells &cells, const std::vector<quint16> &flags = {})
    {
        FixtureModel model;
        model.spec().geometry.clear();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            model.spec().geometry.push_back(QPoint(cells[i].x() * kCell, cells[i].y() * kCell));
            FixtureModelElement element;
            element.flags = i < flags.size() ? flags[i] : 0;
            model.addElement(element);
        }
        const quint32 modelId = add(model);
        const quint32 fixtureId = add(Fixture());
        inTransaction([&] { Archive::editObject<Fixture>(fixtureId, m_db)->setModel(qint32(modelId), m_db); });
        return qint32(fixtureId);
    }

    std::vector<quint32> elementsOf(qint32 fixture) const
    {
        return Archive::getObject<Fixture>(Archive::ObjectId(fixture), m_db)->elementIds();
    }

    // The pairs of a cell in `map`; empty when the cell is absent.
    static std::vector<PixelMatrixCellIndex::Pair> pairsAt(const PixelMatrixCellIndex::CellMap &map,
                                                           const QPoint &cell)
    {
        const auto found = map.find(cell);
        return found == map.end() ? std::vector<PixelMatrixCellIndex::Pair>() : found->second;
    }

    static Cells cellsOf(const PixelMatrixCellIndex::CellMap &map)
    {
        Cells cells;
        for (const auto &[cell, pairs] : map)
            cells.push_back(cell);
        return cells;
    }

    Archive::DatabaseId m_db = Archive::kNoDatabase;
};

const Cells kRow{{0, 0}, {1, 0}, {2, 0}, {3, 0}};

// Entries whose fixtures the database does not hold: nothing is indexed.
PixelMatrix sampleMatrix(Archive::DatabaseId db)
{
    PixelMatrix matrix;
    matrix.setIdentity(UserObjectId(7, QStringLiteral("Facade")));
    matrix.setSize(QSize(64, 32));
    matrix.setGridSubdivisions(8);
    matrix.addEntry(PixelMatrixContentEntry(3, -1, QPoint(2, 5), 90), db);
    matrix.addEntry(PixelMatrixContentEntry(3, 41, QPoint(-4, 70)), db);
    matrix.addEntry(PixelMatrixContentEntry(1, -1, QPoint(0, 0), -45), db);
    return matrix;
}

void expectSameStoredFields(const PixelMatrix &a, const PixelMatrix &b)
{
    EXPECT_EQ(a.identity(), b.identity());
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(a.gridSubdivisions(), b.gridSubdivisions());
    ASSERT_EQ(a.entries().size(), b.entries().size());
    for (auto i = a.entries().begin(), j = b.entries().begin(); i != a.entries().end(); ++i, ++j) {
        EXPECT_EQ(i->first, j->first);
        EXPECT_EQ(i->second.fixture(), j->second.fixture());
        EXPECT_EQ(i->second.element(), j->second.element());
        EXPECT_EQ(i->second.position(), j->second.position());
        EXPECT_EQ(i->second.rotation(), j->second.rotation());
    }
}

// The stored entry element of the current and every older form.
void writeEntry(LegacyStreamBuilder &b, qint32 fixture, qint32 element, QPoint position, qint16 rotation)
{
    b.begin(PixelMatrixContentEntry::kRecordTag) << fixture << element << position << rotation;
    b.end(PixelMatrixContentEntry::kRecordTag);
}

} // namespace

TEST(PixelMatrix, NewMatrixDefaults)
{
    PixelMatrix matrix;
    EXPECT_EQ(matrix.size(), QSize(50, 50));
    EXPECT_EQ(matrix.gridSubdivisions(), 4);
    EXPECT_TRUE(matrix.entries().empty());
    EXPECT_EQ(matrix.cellCount(), 0u);
    EXPECT_TRUE(matrix.contentBounds().isNull());
    EXPECT_EQ(matrix.entry(Key(5, 1)), PixelMatrixContentEntry());
    EXPECT_EQ(PixelMatrixContentEntry().fixture(), -1);
    EXPECT_TRUE(PixelMatrixContentEntry().isWholeFixture());
    EXPECT_TRUE(PixelMatrixContentEntry().isStale());
}

TEST(PixelMatrix, MapElementsToCellsTurnsTheModelAboutItsCentre)
{
    const std::vector<QPoint> positions{{0, 0}, {kCell, 0}, {2 * kCell, 0}, {3 * kCell, 0}};
    const struct
    {
        quint16 rotation;
        Cells expected;
    } rows[] = {
        {0, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
        {90, {{12, 9}, {12, 10}, {12, 11}, {12, 12}}},
        {180, {{13, 10}, {12, 10}, {11, 10}, {10, 10}}},
        {270, {{12, 12}, {12, 11}, {12, 10}, {12, 9}}},
        {360, {{10, 10}, {11, 10}, {12, 10}, {13, 10}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.rotation);
        EXPECT_EQ(mapElementsToCells(QSizeF(4, 1), row.rotation, QPoint(10, 10), positions), row.expected);
    }
    EXPECT_TRUE(mapElementsToCells(QSizeF(4, 1), 0, QPoint(), {}).empty());
    // A damaged origin at the edge of the int range stays there instead of
    // wrapping round.
    const Cells far = mapElementsToCells(QSizeF(4, 1), 0, QPoint(2147483647, 0), positions);
    EXPECT_EQ(far.back().x(), 2147483647);
}

TEST_F(PixelMatrixDatabase, WholeFixtureEntryIndexesOneCellPerElementAndTurns)
{
    const qint32 fixture = addFixture(kRow);
    const std::vector<quint32> elements = elementsOf(fixture);
    ASSERT_EQ(elements.size(), 4u);

    PixelMatrix matrix;
    matrix.addEntry(PixelMatrixContentEntry(fixture, -1, QPoint(10, 10)), m_db);
    const Key key(quint32(fixture), -1);
    EXPECT_EQ(matrix.entries().at(key).cachedCells(), (Cells{{10, 10}, {11, 10}, {12, 10}, {13, 10}}));
    EXPECT_FALSE(matrix.entries().at(key).isStale());
    EXPECT_EQ(matrix.cellCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pairsAt(matrix.cellIndex().inside(), QPoint(10 + int(i), 10)),
                  (std::vector<PixelMatrixCellIndex::Pair>{{fixture, qint32(elements[i])}}));
    }
    EXPECT_EQ(matrix.contentBounds(m_db), QRect(10, 10, 4, 1));

    matrix.setEntryRotation(key, 90, m_db);
    EXPECT_EQ(matrix.entry(key).rotation(), 90);
    EXPECT_EQ(cellsOf(matrix.cellIndex().inside()), (Cells{{12, 9}, {12, 10}, {12, 11}, {12, 12}}));
    EXPECT_EQ(pairsAt(matrix.cellIndex().inside(), QPoint(12, 9)),
              (std::vector<PixelMatrixCellIndex::Pair>{{fixture, qint32(elements[0])}}));
    EXPECT_EQ(matrix.contentBounds(m_db), QRect(12, 9, 1, 4));

    matrix.removeEntry(key);
    EXPECT_FALSE(matrix.hasEntry(key));
    EXPECT_EQ(matrix.cellCount(), 0u);
    matrix.removeEntry(key); // absent: nothing
}

TEST_F(PixelMatrixDatabase, EntriesWithoutFixtureOrModelIndexNothing)
{
    PixelMatrix matrix;
    matrix.addEntry(PixelMatrixContentEntry(40, -1, QPoint(1, 1)), m_db);
    matrix.addEntry(PixelMatrixContentEntry(40, 9, QPoint(2, 2)), m_db);
    EXPECT_EQ(matrix.entries().size(), 2u);
    EXPECT_EQ(matrix.cellCount(), 0u);
    EXPECT_TRUE(matrix.entry(Key(40, -1)).bounds(m_db).isNull());
    // A single element covers its own cell whatever the database holds.
    EXPECT_EQ(matrix.contentBounds(m_db), QRect(2, 2, 1, 1));
}

TEST_F(PixelMatrixDatabase, CellsOutsideTheSizeMoveInsideWhenTheMatrixGrows)
{
    const qint32 fixture = addFixture(kRow);
    PixelMatrix matrix;
    matrix.addEntry(PixelMatrixContentEntry(fixture, -1, QPoint(48, 10)), m_db);
    EXPECT_EQ(cellsOf(matrix.cellIndex().inside()), (Cells{{48, 10}, {49, 10}}));
    EXPECT_EQ(cellsOf(matrix.cellIndex().outside()), (Cells{{50, 10}, {51, 10}}));
    EXPECT_EQ(matrix.cellCount(), 4u);

    BitVector marked;
    matrix.markElements(marked, m_db);
    const std::vector<quint32> elements = elementsOf(fixture);
    EXPECT_EQ(marked.count(), 2u) << "only the cells inside are marked";

    matrix.setSize(QSize(52, 50));
    EXPECT_EQ(matrix.cellIndex().size(), QSize(52, 50));
    EXPECT_TRUE(matrix.cellIndex().outside().empty());
    marked.clear();
    matrix.markElements(marked, m_db);
    for (const quint32 element : elements)
        EXPECT_TRUE(element < marked.size() && marked.test(element)) << element;
}

TEST_F(PixelMatrixDatabase, SetSizeResortsCellsBetweenTheMaps)
{
    const qint32 fixture = addFixture({{0, 0}, {1, 0}, {2, 0}});
    const std::vector<quint32> elements = elementsOf(fixture);
    PixelMatrix matrix;
    matrix.addEntry(PixelMatrixContentEntry(fixture, qint32(elements[0]), QPoint(45, 10)), m_db);
    matrix.addEntry(PixelMatrixContentEntry(fixture, qint32(elements[1]), QPoint(10, 55)), m_db);
    matrix.addEntry(PixelMatrixContentEntry(fixture, qint32(elements[2]), QPoint(45, 55)), m_db);
    EXPECT_EQ(cellsOf(matrix.cellIndex().inside()), (Cells{{45, 10}}));
    EXPECT_EQ(cellsOf(matrix.cellIndex().outside()), (Cells{{10, 55}, {45, 55}}));

    matrix.setSize(QSize(40, 60));
    EXPECT_EQ(cellsOf(matrix.cellIndex().inside()), (Cells{{10, 55}}));
    EXPECT_EQ(cellsOf(matrix.cellIndex().outside()), (Cells{{45, 10}, {45, 55}}));
    EXPECT_EQ(pairsAt(matrix.cellIndex().inside(), QPoint(10, 55)),
              (std::vector<PixelMatrixCellIndex::Pair>{{fixture, qint32(elements[1])}}));
}

TEST_F(PixelMatrixDatabase, CropMovesEveryEntryAndItsCells)
{
    const qint32 fixture = addFixture(kRow);
    const std::vector<quint32> elements = elementsOf(fixture);
    PixelMatrix matrix;
    matrix.addEntry(PixelMatrixContentEntry(fixture, -1, QPoint(6, 7)), m_db);
    matrix.addEntry(PixelMatrixContentEntry(fixture, qint32(elements[2]), QPoint(20, 14)), m_db);

    matrix.cropTo(QRect(5, 5, 20, 10));
    EXPECT_EQ(matrix.size(), QSize(20, 10));
    EXPECT_EQ(matrix.entry(Key(quint32(fixture), -1)).position(), QPoint(1, 2));
    EXPECT_TRUE(matrix.entry(Key(quint32(fixture), -1)).isStale());
    EXPECT_EQ(matrix.entry(Key(quint32(fixture), qint32(elements[2]))).position(), QPoint(15, 9));
    EXPECT_EQ(cellsOf(matrix.cellIndex().inside()), (Cells{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {15, 9}}));
    EXPECT_TRUE(matrix.cellIndex().outside().empty());

    // The moved index matches one rebuilt from the moved entries.
    PixelMatrix rebuilt = matrix;
    rebuilt.rebuildIndex(m_db);
    EXPECT_EQ(rebuilt.cellIndex().inside(), matrix.cellIndex().inside());

    // "Crop size to contents".
    matrix.cropTo(matrix.contentBounds(m_db));
    EXPECT_EQ(matrix.size(), QSize(15, 8));
    EXPECT_EQ(matrix.entry(Key(quint32(fixture), -1)).position(), QPoint(0, 0));
}

TEST_F(PixelMatrixDatabase, MoveEntriesMovesOnlyListedEntries)
{
    const qint32 fixture = addFixture(kRow);
    const qint32 other = addFixture({{0, 0}});
    PixelMatrix matrix;
    matrix.addEntry(PixelMatrixContentEntry(fixture, -1, QPoint(0, 0)), m_db);
    matrix.addEntry(PixelMatrixContentEntry(other, -1, QPoint(0, 5)), m_db);
    matrix.moveEntries({Key(quint32(fixture), -1), Key(999, -1)}, QPoint(2, 3));
    EXPECT_EQ(matrix.entry(Key(quint32(fixture), -1)).position(), QPoint(2, 3));
    EXPECT_EQ(matrix.entry(Key(quint32(other), -1)).position(), QPoint(0, 5));
    EXPECT_EQ(cellsOf(matrix.cellIndex().inside()), (Cells{{2, 3}, {3, 3}, {4, 3}, {5, 3}, {0, 5}}));
}

TEST_F(PixelMatrixDatabase, SingleCellEntriesKeepTheirRotation)
{
    const qint32 fixture = addFixture(kRow);
    const qint32 oneCell = addFixture({{0, 0}});
    const qint32 element = qint32(elementsOf(fixture)[1]);
    PixelMatrix matrix;
    matrix.addEntry(PixelMatrixContentEntry(fixture, element, QPoint(3, 3)), m_db);
    matrix.addEntry(PixelMatrixContentEntry(oneCell, -1, QPoint(8, 8)), m_db);
    const PixelMatrixCellIndex before = matrix.cellIndex();

    matrix.setEntryRotation(Key(quint32(fixture), element), 90, m_db);
    matrix.setEntryRotation(Key(quint32(oneCell), -1), 90, m_db);
    matrix.setEntryRotation(Key(77, -1), 90, m_db); // absent
    EXPECT_EQ(matrix.entry(Key(quint32(fixture), element)).rotation(), 0);
    EXPECT_EQ(matrix.entry(Key(quint32(oneCell), -1)).rotation(), 0);
    EXPECT_EQ(matrix.cellIndex(), before);
}

TEST_F(PixelMatrixDatabase, SharedCellsKeepEveryPairAndTheCounterFollows)
{
    // Element 1 of the model carries the counted flag.
    const qint32 fixture = addFixture(kRow, {0, PixelMatrixCellIndex::kCountedElementFlag, 0, 0});
    const std::vector<quint32> elements = elementsOf(fixture);
    PixelMatrix matrix;
    matrix.addEntry(PixelMatrixContentEntry(fixture, -1, QPoint(0, 0)), m_db);
    matrix.addEntry(PixelMatrixContentEntry(fixture, qint32(elements[1]), QPoint(2, 0)), m_db);
    EXPECT_EQ(matrix.cellIndex().countedPairs(), 2);
    EXPECT_EQ(pairsAt(matrix.cellIndex().inside(), QPoint(2, 0)),
              (std::vector<PixelMatrixCellIndex::Pair>{{fixture, qint32(elements[2])},
                                                       {fixture, qint32(elements[1])}}));
    EXPECT_EQ(matrix.cellCount(), 4u);

    matrix.removeEntry(Key(quint32(fixture), -1));
    EXPECT_EQ(matrix.cellIndex().countedPairs(), 1);
    EXPECT_EQ(cellsOf(matrix.cellIndex().inside()), (Cells{{2, 0}}));
    EXPECT_EQ(pairsAt(matrix.cellIndex().inside(), QPoint(2, 0)),
              (std::vector<PixelMatrixCellIndex::Pair>{{fixture, qint32(elements[1])}}));

    // Removal takes what was indexed even after the fixture has gone.
    inTransaction([&] {
        Archive::deleteObject(Fixture::kArrayId, Archive::getObject(Fixture::kArrayId, Archive::ObjectId(fixture), m_db),
                              m_db);
    });
    matrix.removeEntry(Key(quint32(fixture), qint32(elements[1])));
    EXPECT_EQ(matrix.cellIndex().countedPairs(), 0);
    EXPECT_EQ(matrix.cellCount(), 0u);
}

TEST_F(PixelMatrixDatabase, RebuildWithAFilterIndexesOnlyAcceptedElements)
{
    const qint32 fixture = addFixture(kRow);
    const std::vector<quint32> elements = elementsOf(fixture);
    PixelMatrix matrix;
    matrix.addEntry(PixelMatrixContentEntry(fixture, -1, QPoint(0, 0)), m_db);
    BitVector filter(elements[1] + 1);
    filter.set(elements[1]);
    matrix.rebuildIndex(m_db, &filter);
    EXPECT_EQ(cellsOf(matrix.cellIndex().inside()), (Cells{{1, 0}}));
    const BitVector empty;
    matrix.rebuildIndex(m_db, &empty);
    EXPECT_EQ(matrix.cellCount(), 0u);
}

TEST_F(PixelMatrixDatabase, AddingAPresentKeyKeepsTheFirstEntry)
{
    const qint32 fixture = addFixture(kRow);
    PixelMatrix matrix;
    matrix.addEntry(PixelMatrixContentEntry(fixture, -1, QPoint(1, 1)), m_db);
    matrix.addEntry(PixelMatrixContentEntry(fixture, -1, QPoint(9, 9)), m_db);
    EXPECT_EQ(matrix.entry(Key(quint32(fixture), -1)).position(), QPoint(1, 1));
    EXPECT_FALSE(matrix.cellIndex().inside().count(QPoint(9, 9)));
    // Removing it takes away everything indexed under the key.
    matrix.removeEntry(Key(quint32(fixture), -1));
    EXPECT_EQ(matrix.cellCount(), 0u);
}

TEST_F(PixelMatrixDatabase, EntriesOfFixtureTakeTheKeyAndTheFixturesSingleElements)
{
    PixelMatrix matrix;
    for (const auto &[fixture, element] : std::vector<Key>{{2, -1}, {2, 5}, {2, 9}, {3, -1}, {3, 5}, {1, 4}})
        matrix.addEntry(PixelMatrixContentEntry(qint32(fixture), element, QPoint()), m_db);
    std::vector<Key> keys;
    for (const PixelMatrixContentEntry &entry : matrix.entriesOfFixture(PixelMatrixContentEntry(2, -1, QPoint())))
        keys.push_back(entry.key());
    EXPECT_EQ(keys, (std::vector<Key>{{2, -1}, {2, 5}, {2, 9}}));
    keys.clear();
    for (const PixelMatrixContentEntry &entry : matrix.entriesOfFixture(PixelMatrixContentEntry(4, -1, QPoint())))
        keys.push_back(entry.key());
    EXPECT_TRUE(keys.empty());
}

TEST_F(PixelMatrixDatabase, LoadedMatricesGetTheirIndexFromTheRebuild)
{
    const qint32 fixture = addFixture(kRow);
    PixelMatrix matrix;
    matrix.addEntry(PixelMatrixContentEntry(fixture, -1, QPoint(48, 0)), m_db);
    const auto loaded = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(matrix));
    auto &copy = dynamic_cast<PixelMatrix &>(*loaded);
    EXPECT_EQ(copy.cellCount(), 0u) << "the index is never stored";
    EXPECT_TRUE(copy.entries().begin()->second.isStale());

    // markElements rebuilds an index sorted for another size first.
    BitVector marked;
    copy.markElements(marked, m_db);
    EXPECT_EQ(marked.count(), 2u);
    EXPECT_EQ(copy.cellCount(), 4u);

    const quint32 id = add(copy, 3);
    inTransaction([&] { rebuildAllPixelMatrixIndexes(m_db); });
    const auto committed = Archive::getObject<PixelMatrix>(id, m_db);
    EXPECT_EQ(committed->cellIndex(), matrix.cellIndex());
}

TEST_F(PixelMatrixDatabase, DisplayNameFallsBackToTheUserNumber)
{
    PixelMatrix unnamed;
    unnamed.setNumber(7);
    add(unnamed, 3);
    PixelMatrix named;
    named.setIdentity(UserObjectId(8, QStringLiteral("Canopy")));
    add(named, 4);

    bool wasUnnamed = false;
    EXPECT_EQ(pixelMatrixDisplayName(3, &wasUnnamed, m_db), QStringLiteral("Pixel Matrix 7"));
    EXPECT_TRUE(wasUnnamed);
    EXPECT_EQ(pixelMatrixDisplayName(4, &wasUnnamed, m_db), QStringLiteral("Canopy"));
    EXPECT_FALSE(wasUnnamed);
    EXPECT_EQ(pixelMatrixDisplayName(-1, &wasUnnamed, m_db), QString());
    EXPECT_EQ(pixelMatrixDisplayName(5, &wasUnnamed, m_db), QString());
    EXPECT_FALSE(wasUnnamed);
}

TEST_F(PixelMatrixDatabase, RoundTripsInBinaryAndTextAndClonesWithItsIndex)
{
    const PixelMatrix matrix = sampleMatrix(m_db);
    const QByteArray bytes = ArchiveRoundTrip::store(matrix);
    const auto loaded = ArchiveRoundTrip::restore(bytes);
    expectSameStoredFields(dynamic_cast<const PixelMatrix &>(*loaded), matrix);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("matrix.txt"));
    ArchiveRoundTrip::storeText(matrix, path);
    const auto fromText = ArchiveRoundTrip::restoreText(path);
    expectSameStoredFields(dynamic_cast<const PixelMatrix &>(*fromText), matrix);

    const qint32 fixture = addFixture(kRow);
    PixelMatrix indexed = matrix;
    indexed.addEntry(PixelMatrixContentEntry(fixture, -1, QPoint(1, 1)), m_db);
    indexed.setObjectId(4);
    const auto copy = indexed.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    const auto &cloned = dynamic_cast<const PixelMatrix &>(*copy);
    EXPECT_EQ(cloned.cellCount(), 4u);
    EXPECT_EQ(cloned.cellIndex(), indexed.cellIndex());
    EXPECT_EQ(cloned.entries(), indexed.entries());
}

TEST_F(PixelMatrixDatabase, CurrentFormGoldenBytes)
{
    PixelMatrix matrix;
    matrix.setIdentity(UserObjectId(7, QStringLiteral("A")));
    matrix.setSize(QSize(20, 10));
    matrix.addEntry(PixelMatrixContentEntry(3, -1, QPoint(2, 5), 90), m_db);
    matrix.addEntry(PixelMatrixContentEntry(1, 12, QPoint(-1, 0)), m_db);
    const QByteArray expected = QByteArray::fromHex("0080"                              // PixelMatrix
                                                    "01b9" "00000007" "00000002" "0041" // identity
                                                    "00000014" "0000000a"               // size
                                                    "0009" "00000002"                   // set of 2
                                                    "00b2" "00000001" "0000000c" "ffffffff" "00000000" "0000"
                                                    "00b2" "00000003" "ffffffff" "00000002" "00000005" "005a"
                                                    "00000004");                        // grid subdivisions
    EXPECT_EQ(ArchiveRoundTrip::store(matrix).toHex(), expected.toHex());
}

TEST(PixelMatrix, OlderStoredFormsAtEveryGate)
{
    const struct
    {
        quint16 version;
        bool identityElement;
        bool gridSubdivisions;
    } rows[] = {
        {20, false, false}, {25, false, false}, {26, false, true}, {299, false, true}, {300, true, true},
        {780, true, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        LegacyStreamBuilder old(row.version);
        old.begin(PixelMatrix::kTypeCode);
        if (row.identityElement) {
            old.begin(UserObjectId::kRecordTag) << quint32(12) << QStringLiteral("Wall\nNorth");
            old.end(UserObjectId::kRecordTag);
        } else {
            old << QStringLiteral("Wall\nNorth") << qint32(12);
        }
        old << QSize(30, 20);
        old.begin(StreamCode::Set) << quint32(3);
        writeEntry(old, 4, -1, QPoint(1, 2), 180);
        writeEntry(old, 2, 7, QPoint(3, 4), 0);
        writeEntry(old, 4, -1, QPoint(9, 9), 90); // a repeated key: the first stays
        old.end(StreamCode::Set);
        if (row.gridSubdivisions)
            old << qint32(10);
        old.end(PixelMatrix::kTypeCode);

        const auto matrix = old.loadObjectAs<PixelMatrix>();
        ASSERT_NE(matrix, nullptr);
        EXPECT_EQ(matrix->number(), 12u);
        EXPECT_EQ(matrix->name(), QStringLiteral("Wall North"));
        EXPECT_EQ(matrix->size(), QSize(30, 20));
        EXPECT_EQ(matrix->gridSubdivisions(), row.gridSubdivisions ? 10 : 4);
        ASSERT_EQ(matrix->entries().size(), 2u);
        EXPECT_EQ(matrix->entry(Key(4, -1)).position(), QPoint(1, 2));
        EXPECT_EQ(matrix->entry(Key(4, -1)).rotation(), 180);
        EXPECT_EQ(matrix->entry(Key(2, 7)).position(), QPoint(3, 4));
    }
}

TEST(PixelMatrix, DamagedStoredFormsFailTheLoad)
{
    const auto failureOf = [](const std::function<void(OutStream &)> &content) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream stream(ArchiveRoundTrip::kMemoryVersion);
        stream.setDevice(&buffer);
        content(stream);
        stream.setDevice(nullptr);
        return ArchiveRoundTrip::readFailure(bytes, [](InStream &in) { PixelMatrix().load(in); });
    };
    const auto head = [](OutStream &s) {
        s.beginElement(UserObjectId::kRecordTag, true);
        s << quint32(1) << QString();
        s.endElement(UserObjectId::kRecordTag);
        s << QSize(1, 1);
    };
    // A count far beyond the bytes that follow.
    EXPECT_TRUE(failureOf([&](OutStream &s) {
                    head(s);
                    s.beginElement(StreamCode::Set, true);
                    s << quint32(0xFFFFFFF0);
                })
                    .has_value());
    // An entry under the wrong tag.
    const auto wrongTag = failureOf([&](OutStream &s) {
        head(s);
        s.beginElement(StreamCode::Set, true);
        s << quint32(1);
        s.beginElement(PixelMatrix::kTypeCode, true);
        s << qint32(1) << qint32(-1) << QPoint() << qint16(0);
    });
    ASSERT_TRUE(wrongTag.has_value());
    EXPECT_NE(wrongTag->find("Tag mismatch"), std::string::npos) << *wrongTag;
}
