#include "components/lx_engine/programming/FixtureSlotMap.h"

#include "components/lx_engine/output/FixtureModel.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"

#include <QtCore/QString>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

constexpr char kTooManyRecords[] = "Stored count %1 in element vector exceeds its capacity of %2";

qint64 elementCountOf(const FixtureModel *model)
{
    return model ? qint64(model->elements().size()) : 0;
}

[[noreturn]] void throwTooManyRecords(quint32 count, quint32 capacity)
{
    throw std::runtime_error(QString::fromLatin1(kTooManyRecords).arg(count).arg(capacity).toStdString());
}

// Reads "vector" (6) of Pixture elements; more than `capacity` fails before
// anything is read. The records grow with what is actually read.
std::vector<Pixture> readRecords(InStream &stream, quint32 capacity)
{
    stream.beginElement(StreamCode::Vector);
    quint32 count = 0;
    stream >> count;
    if (count > capacity)
        throwTooManyRecords(count, capacity);
    std::vector<Pixture> records;
    records.reserve(std::min<quint32>(count, FixtureSlotMap::kPageSize));
    for (quint32 i = 0; i < count; ++i) {
        Pixture record;
        stream.beginElement(Pixture::kRecordTag);
        record.load(stream);
        stream.endElement(Pixture::kRecordTag);
        records.push_back(record);
    }
    stream.endElement(StreamCode::Vector);
    return records;
}

} // namespace

void FixtureSlotMap::Page::allocate()
{
    records.assign(kPageSize, Pixture());
    freeBits.resize(kPageSize);
    freeBits.set();
    usedBits.resize(kPageSize);
    usedBits.reset();
}

void FixtureSlotMap::Page::release()
{
    records = {};
    freeBits = BitVector();
    usedBits = BitVector();
    usedCount = 0;
    highest = -1;
}

void FixtureSlotMap::Page::markUsed(quint32 position)
{
    freeBits.reset(position);
    usedBits.set(position);
    ++usedCount;
    highest = std::max(highest, qint16(position));
}

void FixtureSlotMap::Page::markFree(quint32 position)
{
    freeBits.set(position);
    usedBits.reset(position);
    --usedCount;
}

quint32 FixtureSlotMap::count() const
{
    quint32 total = 0;
    for (const Page &page : m_pages)
        total += page.usedCount;
    return total;
}

qint32 FixtureSlotMap::firstUsed() const
{
    return nextUsed(-1);
}

qint32 FixtureSlotMap::nextUsed(qint32 index) const
{
    if (m_elementTotal == 0 || index >= qint32(kSlotCount) - 1)
        return -1;
    const quint32 start = index < 0 ? 0 : quint32(index) + 1;
    for (quint32 pageIndex = start / kPageSize; pageIndex < kPageCount; ++pageIndex) {
        const Page &page = m_pages[pageIndex];
        if (page.usedCount == 0)
            continue;
        std::size_t position = BitVector::npos;
        if (pageIndex == start / kPageSize && start % kPageSize != 0)
            position = page.usedBits.find_next(start % kPageSize - 1);
        else
            position = page.usedBits.find_first();
        if (position != BitVector::npos)
            return qint32(pageIndex * kPageSize + position);
    }
    return -1;
}

Pixture &FixtureSlotMap::at(quint32 index)
{
    QB_ASSERT(index < kSlotCount && m_pages[index / kPageSize].isAllocated());
    return m_pages[index / kPageSize].records[index % kPageSize];
}

const Pixture &FixtureSlotMap::at(quint32 index) const
{
    QB_ASSERT(index < kSlotCount && m_pages[index / kPageSize].isAllocated());
    return m_pages[index / kPageSize].records[index % kPageSize];
}

bool FixtureSlotMap::isUsed(quint32 index) const
{
    if (index >= kSlotCount)
        return false;
    const Page &page = m_pages[index / kPageSize];
    return page.isAllocated() && page.usedBits.test(index % kPageSize);
}

quint32 FixtureSlotMap::endIndex() const
{
    for (quint32 pageIndex = kPageCount; pageIndex-- > 0;) {
        const Page &page = m_pages[pageIndex];
        if (page.usedCount > 0)
            return pageIndex * kPageSize + quint32(page.highest) + 1;
    }
    return 0;
}

bool FixtureSlotMap::canStore(quint32 index) const
{
    return index < kSlotCount && !isUsed(index);
}

void FixtureSlotMap::store(quint32 index, const Pixture &record)
{
    Page &page = m_pages[index / kPageSize];
    if (!page.isAllocated())
        page.allocate();
    const quint32 position = index % kPageSize;
    page.records[position] = record;
    page.markUsed(position);
}

void FixtureSlotMap::addElements(qint64 count)
{
    const qint64 total = std::clamp<qint64>(qint64(m_elementTotal) + count, 0, std::numeric_limits<qint32>::max());
    m_elementTotal = qint32(total);
}

qint32 FixtureSlotMap::insert(qint32 index, const Pixture &record, const FixtureModel *model)
{
    quint32 target = 0;
    if (index == -1) {
        bool found = false;
        for (quint32 pageIndex = 0; pageIndex < kPageCount && !found; ++pageIndex) {
            const Page &page = m_pages[pageIndex];
            if (page.usedCount >= kPageSize)
                continue;
            const std::size_t position = page.usedCount == 0 ? 0 : page.freeBits.find_first();
            target = pageIndex * kPageSize + quint32(position);
            found = true;
        }
        if (!found)
            return -1;
    } else {
        if (index < 0 || !canStore(quint32(index)))
            return -1;
        target = quint32(index);
    }
    store(target, record);
    addElements(elementCountOf(model));
    return qint32(target);
}

bool FixtureSlotMap::insertAt(quint32 index, const Pixture &record, Archive::DatabaseId database)
{
    if (!canStore(index))
        return false;
    qint64 elements = 0;
    if (record.fixtureModel() >= 0) {
        const auto model = Archive::getObjectInContext<FixtureModel>(Archive::ObjectId(record.fixtureModel()), database);
        elements = elementCountOf(model.get());
    }
    store(index, record);
    addElements(elements);
    return true;
}

void FixtureSlotMap::remove(quint32 index, Archive::DatabaseId database)
{
    if (!isUsed(index))
        return;
    Page &page = m_pages[index / kPageSize];
    const quint32 position = index % kPageSize;
    Pixture &record = page.records[position];
    if (record.fixtureModel() >= 0) {
        const auto model = Archive::getObject<FixtureModel>(Archive::ObjectId(record.fixtureModel()), database);
        addElements(-elementCountOf(model.get()));
    }
    page.markFree(position);
    if (page.usedCount == 0) {
        page.release();
        return;
    }
    record.setFixtureModel(-1);
    if (qint16(position) == page.highest) {
        qint16 below = qint16(position);
        while (below > 0 && !page.usedBits.test(std::size_t(below - 1)))
            --below;
        page.highest = qint16(below - 1);
    }
}

void FixtureSlotMap::clear()
{
    for (Page &page : m_pages)
        page.release();
    m_elementTotal = 0;
}

void FixtureSlotMap::loadPages(InStream &stream)
{
    for (Page &page : m_pages) {
        page.release();
        qint16 storedCount = 0;
        stream >> storedCount;
        if (storedCount == 0)
            continue;
        std::vector<Pixture> records = readRecords(stream, kPageSize);
        BitVector freeBits;
        quint16 storedHighest = 0;
        stream >> freeBits >> storedHighest;

        page.allocate();
        std::copy(records.begin(), records.end(), page.records.begin());
        // The free bits are the truth; the stored count and highest position
        // are only their summary.
        const std::size_t known = std::min<std::size_t>(freeBits.size(), kPageSize);
        for (std::size_t position = 0; position < known; ++position) {
            if (!freeBits.test(position))
                page.markUsed(quint32(position));
        }
        if (page.usedCount == 0)
            page.release();
    }
}

void FixtureSlotMap::savePages(OutStream &stream) const
{
    for (const Page &page : m_pages) {
        stream << qint16(page.usedCount);
        if (page.usedCount == 0)
            continue;
        stream.beginElement(StreamCode::Vector, true);
        stream << quint32(page.records.size());
        for (const Pixture &record : page.records) {
            stream.beginElement(Pixture::kRecordTag, true);
            record.save(stream);
            stream.endElement(Pixture::kRecordTag);
        }
        stream.endElement(StreamCode::Vector);
        stream << page.freeBits << quint16(page.highest);
    }
}

void FixtureSlotMap::loadFlat(InStream &stream)
{
    for (Page &page : m_pages)
        page.release();
    const std::vector<Pixture> records = readRecords(stream, kSlotCount);
    BitVector freeBits;
    stream >> freeBits;
    const std::size_t known = std::min<std::size_t>(records.size(), freeBits.size());
    for (std::size_t index = 0; index < known; ++index) {
        if (!freeBits.test(index))
            store(quint32(index), records[index]);
    }
}
