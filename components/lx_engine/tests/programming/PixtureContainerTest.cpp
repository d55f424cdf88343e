#include "components/lx_engine/programming/FixtureSlotMap.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/NumberPool.h"
#include "components/lx_engine/programming/Pixture.h"
#include "components/lx_engine/programming/PixtureContainer.h"

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "components/lx_engine/tests/output/FixtureTestDatabase.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr quint32 kPage = FixtureSlotMap::kPageSize;

Pixture pixture(quint32 number, qint16 model = -1)
{
    Pixture record;
    record.setNumber(number);
    record.setX(qint32(number) << 16);
    record.setY(-(qint32(number) << 16));
    record.setRotation(float(number % 360));
    record.setFixtureModel(model);
    return record;
}

std::unique_ptr<FixtureModel> modelWithElements(int count)
{
    auto model = std::make_unique<FixtureModel>();
    for (int i = 0; i < count; ++i)
        model->addElement(FixtureModelElement());
    return model;
}

// Writes one Pixture element in the form of `version`.
void writeOldPixture(LegacyStreamBuilder &out, quint32 number, quint8 intensity, qint16 rotation, qint16 model)
{
    const quint16 v = out.version();
    out.begin(Pixture::kRecordTag);
    if (v >= 68)
        out << qint32(number);
    if (v >= 198)
        out << qint16(intensity);
    out << quint32(0x00018000) << quint32(0xFFFF0000);
    if (v >= 300)
        out << float(rotation);
    else
        out << rotation;
    out << model;
    out.end(Pixture::kRecordTag);
}

void writeBits(LegacyStreamBuilder &out, const std::vector<bool> &freeBits)
{
    BitVector bits(freeBits.size());
    for (std::size_t i = 0; i < freeBits.size(); ++i)
        bits[i] = freeBits[i];
    out << bits;
}

// Loads a container from `content` (a stream body built by hand, not
// necessarily complete) as a file of `version` with a legacy record as
// context; answers the failure text, nothing when the load succeeded.
std::optional<std::string> loadFailure(quint16 version, const QByteArray &content)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("damaged.db"));
    BinaryOutStream out(version);
    out.open(path);
    out.writeRaw(content.constData(), quint32(content.size()));
    out.close();
    BinaryInStream in;
    in.open(path, Archive::kCurrentFormatVersion);
    in.setContextValue(0, QVariant::fromValue(quint32(3)));
    in.setContextValue(2, QVariant::fromValue(std::make_shared<LegacyStreamedData>()));
    std::optional<std::string> failure;
    try {
        in.beginElement(in.peekElement());
        PixtureContainer().load(in);
    } catch (const std::runtime_error &error) {
        failure = error.what();
    }
    in.close();
    return failure;
}

std::unique_ptr<PixtureContainer> restoreContainer(const QByteArray &bytes)
{
    auto object = ArchiveRoundTrip::restore(bytes);
    auto *container = dynamic_cast<PixtureContainer *>(object.get());
    EXPECT_NE(container, nullptr);
    object.release();
    return std::unique_ptr<PixtureContainer>(container);
}

} // namespace

TEST(Pixture, NumberAndIntensityShareOneWord)
{
    Pixture record;
    EXPECT_EQ(record.numberAndMaxIntensity(), 0xFF000000u);
    EXPECT_EQ(record.maxIntensityPercent(), 100);
    record.setNumber(0x12345678);
    EXPECT_EQ(record.number(), 0x345678u) << "only 24 bits are kept";
    EXPECT_EQ(record.maxIntensity(), 255);
    record.setMaxIntensity(128);
    EXPECT_EQ(record.number(), 0x345678u);
    EXPECT_EQ(record.numberAndMaxIntensity(), 0x80345678u);
    EXPECT_EQ(record.maxIntensityPercent(), 50);
    record.setMaxIntensity(1);
    EXPECT_EQ(record.maxIntensityPercent(), 0);
    record.setMaxIntensity(2);
    EXPECT_EQ(record.maxIntensityPercent(), 1);
}

TEST(Pixture, OlderStoredFormsAtEveryGate)
{
    struct Row
    {
        quint16 version;
        quint32 expectedNumber;
        quint8 expectedIntensity;
    };
    const Row rows[] = {
        {60, 0, 255},  {67, 0, 255},  {68, 0x00ABCDEF, 255}, {197, 0x00ABCDEF, 255},
        {198, 0x00ABCDEF, 0x40},      {250, 0x00ABCDEF, 0x40}, {299, 0x00ABCDEF, 0x40},
        {300, 0x00ABCDEF, 0x40},      {780, 0x00ABCDEF, 0x40},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.version);
        LegacyStreamBuilder old(row.version);
        // A number with high bits set: they never reach the intensity.
        writeOldPixture(old, 0x77ABCDEF, 0x40, 45, 9);
        const Pixture record = old.loadRecord<Pixture>();
        EXPECT_EQ(record.number(), row.expectedNumber);
        EXPECT_EQ(record.maxIntensity(), row.expectedIntensity);
        EXPECT_EQ(record.x(), 0x00018000);
        EXPECT_EQ(record.y(), qint32(0xFFFF0000));
        EXPECT_EQ(record.rotation(), 45.0f);
        EXPECT_EQ(record.fixtureModel(), 9);
    }
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(pixture(77, 3)), pixture(77, 3));
}

TEST(Pixture, GoldenBytes)
{
    Pixture record;
    record.setNumber(0x010203);
    record.setMaxIntensity(0x80);
    record.setX(0x00018000);
    record.setY(-1);
    record.setRotation(90.0f);
    record.setFixtureModel(-1);
    LegacyStreamBuilder expected(780);
    expected.raw(QByteArray::fromHex("0100"         // element Pixture (256)
                                     "00010203"     // number
                                     "0080"         // maximum intensity
                                     "00018000"     // x
                                     "ffffffff"     // y
                                     "4056800000000000" // rotation 90.0 (floats travel as doubles)
                                     "ffff"));      // fixture model -1
    const QByteArray bytes = expected.content();

    LegacyStreamBuilder written(780);
    written.with([&](OutStream &out) { Archive::writeValue(out, record); });
    EXPECT_EQ(written.content().toHex().toStdString(), bytes.toHex().toStdString());
    LegacyStreamBuilder reread(780);
    reread.raw(bytes);
    EXPECT_EQ(reread.loadRecord<Pixture>(), record);
}

TEST(FixtureSlotMap, InsertFindsTheFirstFreeSlot)
{
    const auto model = modelWithElements(2);
    FixtureSlotMap slots;
    EXPECT_EQ(slots.insert(-1, pixture(1), model.get()), 0);
    EXPECT_EQ(slots.elementTotal(), 2);
    for (quint32 i = 1; i < kPage; ++i)
        ASSERT_EQ(slots.insert(-1, pixture(i), nullptr), qint32(i));
    EXPECT_EQ(slots.insert(-1, pixture(9), nullptr), qint32(kPage)) << "page 0 full: page 1 starts";
    EXPECT_EQ(slots.count(), kPage + 1);

    // A hole in page 0 is filled first.
    slots.remove(17);
    EXPECT_EQ(slots.insert(-1, pixture(17), nullptr), 17);

    struct Row
    {
        const char *name;
        qint32 index;
        qint32 expected;
    };
    const Row rows[] = {
        {"a used slot is refused", 5, -1},
        {"past the last slot", qint32(FixtureSlotMap::kSlotCount), -1},
        {"far negative", -7, -1},
        {"the last slot", qint32(FixtureSlotMap::kSlotCount) - 1, qint32(FixtureSlotMap::kSlotCount) - 1},
        {"a free slot of an allocated page", qint32(kPage) + 40, qint32(kPage) + 40},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const quint32 before = slots.count();
        const qint32 total = slots.elementTotal();
        const qint32 result = slots.insert(row.index, pixture(3), model.get());
        EXPECT_EQ(result, row.expected);
        EXPECT_EQ(slots.count(), before + (row.expected >= 0 ? 1 : 0));
        EXPECT_EQ(slots.elementTotal(), total + (row.expected >= 0 ? 2 : 0));
    }
    EXPECT_EQ(slots.at(5), pixture(5)) << "a refused insert leaves the record";
    EXPECT_EQ(slots.endIndex(), FixtureSlotMap::kSlotCount);
}

TEST(FixtureSlotMap, InsertIntoAFullMapStoresNothing)
{
    FixtureSlotMap slots;
    for (quint32 i = 0; i < FixtureSlotMap::kSlotCount; ++i)
        slots.insert(qint32(i), Pixture(), nullptr);
    EXPECT_EQ(slots.count(), FixtureSlotMap::kSlotCount);
    EXPECT_EQ(slots.insert(-1, Pixture(), nullptr), -1);
    EXPECT_EQ(slots.count(), FixtureSlotMap::kSlotCount);
}

TEST(FixtureSlotMap, IterationVisitsUsedSlotsOnly)
{
    const auto model = modelWithElements(1);
    FixtureSlotMap slots;
    EXPECT_EQ(slots.firstUsed(), -1);
    EXPECT_EQ(slots.endIndex(), 0u);

    // Pixtures whose models have no elements are not visited.
    slots.insert(7, pixture(7), nullptr);
    EXPECT_EQ(slots.count(), 1u);
    EXPECT_EQ(slots.firstUsed(), -1);
    EXPECT_EQ(slots.nextUsed(-1), -1);

    const std::vector<qint32> used{7, 8, qint32(kPage) - 1, qint32(3 * kPage), qint32(3 * kPage + 500),
                                   qint32(FixtureSlotMap::kSlotCount) - 1};
    for (qint32 index : used)
        slots.insert(index, pixture(quint32(index)), model.get());
    std::vector<qint32> visited;
    for (qint32 index = slots.firstUsed(); index != -1; index = slots.nextUsed(index))
        visited.push_back(index);
    EXPECT_EQ(visited, used);
    EXPECT_EQ(slots.nextUsed(qint32(FixtureSlotMap::kSlotCount) - 1), -1);
    EXPECT_EQ(slots.nextUsed(qint32(FixtureSlotMap::kSlotCount) + 5), -1);
    EXPECT_EQ(slots.nextUsed(qint32(kPage) - 1), qint32(3 * kPage));
    EXPECT_TRUE(slots.isUsed(3 * kPage + 500));
    EXPECT_FALSE(slots.isUsed(3 * kPage + 501));
    EXPECT_FALSE(slots.isUsed(2 * kPage)) << "a page without storage";
    EXPECT_FALSE(slots.isUsed(FixtureSlotMap::kSlotCount));
    EXPECT_FALSE(slots.isUsed(0xFFFFFFFFu));
}

TEST(FixtureSlotMap, RemovingReleasesEmptyPagesAndLowersTheEnd)
{
    FixtureSlotMap slots;
    slots.insert(10, pixture(10), nullptr);
    slots.insert(20, pixture(20), nullptr);
    slots.insert(30, pixture(30), nullptr);
    slots.insert(3 * kPage + 9, pixture(9), nullptr);
    EXPECT_EQ(slots.endIndex(), 3 * kPage + 10);

    // Page 3's only pixture goes: the page is released, the end falls back.
    slots.remove(3 * kPage + 9);
    EXPECT_FALSE(slots.isUsed(3 * kPage + 9));
    EXPECT_FALSE(slots.isUsed(3 * kPage));
    EXPECT_EQ(slots.endIndex(), 31u);

    // The highest position of a page drops to the nearest used one below.
    slots.remove(30);
    EXPECT_EQ(slots.endIndex(), 21u);
    // A middle record keeps its fields but loses its model.
    slots.remove(10);
    EXPECT_EQ(slots.endIndex(), 21u);
    Pixture expected = pixture(10);
    expected.setFixtureModel(-1);
    EXPECT_EQ(slots.at(10), expected);
    EXPECT_EQ(slots.count(), 1u);

    // Removing a free slot or one past the map changes nothing.
    slots.remove(10);
    slots.remove(5 * kPage);
    slots.remove(0xFFFFFFFFu);
    EXPECT_EQ(slots.count(), 1u);
    EXPECT_TRUE(slots.isUsed(20));
    slots.remove(20);
    EXPECT_EQ(slots.count(), 0u);
    EXPECT_EQ(slots.endIndex(), 0u);
}

class PixtureModelDatabase : public FixtureDatabase
{
};

TEST_F(PixtureModelDatabase, ElementTotalFollowsTheModels)
{
    add(*modelWithElements(3), 5);
    add(*modelWithElements(0), 6);
    FixtureSlotMap slots;
    EXPECT_TRUE(slots.insertAt(100, pixture(1, 5), m_db));
    EXPECT_EQ(slots.elementTotal(), 3);
    EXPECT_TRUE(slots.insertAt(101, pixture(2, 6), m_db));
    EXPECT_TRUE(slots.insertAt(102, pixture(3, 40), m_db)) << "a missing model adds nothing";
    EXPECT_TRUE(slots.insertAt(103, pixture(4, -1), m_db));
    EXPECT_EQ(slots.elementTotal(), 3);
    EXPECT_FALSE(slots.insertAt(100, pixture(5, 5), m_db)) << "a used slot";
    EXPECT_FALSE(slots.insertAt(FixtureSlotMap::kSlotCount, pixture(5, 5), m_db));
    EXPECT_EQ(slots.elementTotal(), 3);
    EXPECT_EQ(slots.count(), 4u);

    // A model added in the open edit context counts for insertAt.
    inTransaction([&] {
        Archive::ObjectId id = 7;
        Archive::createObject(FixtureModel::kArrayId, id, Archive::ObjectPtr<FixtureModel>::make(*modelWithElements(4)),
                              m_db);
        EXPECT_TRUE(slots.insertAt(104, pixture(5, 7), m_db));
    });
    EXPECT_EQ(slots.elementTotal(), 7);

    slots.remove(100, m_db);
    EXPECT_EQ(slots.elementTotal(), 4);
    EXPECT_EQ(slots.at(100).fixtureModel(), -1) << "a removed record loses its model";
    EXPECT_EQ(slots.at(100).number(), 1u);
    slots.remove(104, m_db);
    slots.remove(102, m_db);
    EXPECT_EQ(slots.elementTotal(), 0);
    EXPECT_EQ(slots.firstUsed(), -1);
}

TEST(PixtureContainer, SetCapacityEmptiesAnOverfullContainer)
{
    struct Row
    {
        quint32 stored;
        quint32 capacity;
        quint32 expectedCount;
    };
    const Row rows[] = {
        {300000, 256000, 0}, {200000, 256000, 200000}, {256000, 256000, 256000}, {256001, 256000, 0}, {0, 0, 0},
    };
    const auto model = modelWithElements(1);
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.stored << " stored, capacity " << row.capacity);
        PixtureContainer container;
        for (quint32 i = 0; i < row.stored; ++i)
            container.slots().insert(-1, Pixture(), model.get());
        container.setCapacity(row.capacity);
        EXPECT_EQ(container.capacity(), qint32(row.capacity));
        EXPECT_EQ(container.slots().count(), row.expectedCount);
        EXPECT_EQ(container.elementTotal(), qint32(row.expectedCount));
    }
}

TEST(PixtureContainer, PixtureKeys)
{
    struct Row
    {
        quint32 slot;
        qint32 container;
        quint32 key;
    };
    const Row rows[] = {
        {0, 0, 0x00000000},         {1, 3, 0x00000103},          {0x123456, 254, 0x123456FE},
        {5, 255, 0x000005FF},       {5, 9000, 0x000005FF},       {5, -1, 0x000005FF},
        {0xFFFFFE, 2, 0xFFFFFE02},  {0xFFFFFF, 2, 0xFFFFFF02},   {0xFFFFFFFF, 2, 0xFFFFFF02},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.slot << " in " << row.container);
        EXPECT_EQ(PixtureContainer::pixtureKey(row.slot, row.container), row.key);
    }
}

TEST(PixtureContainer, RoundTripsInBothStreamsAndClones)
{
    const auto model = modelWithElements(3);
    PixtureContainer container;
    container.setCapacity(PixtureContainer::kLargeCapacity);
    container.slots().insert(4, pixture(4), model.get());
    container.slots().insert(3 * kPage + 2, pixture(2), model.get());
    container.slots().insert(3 * kPage + 1, pixture(1), nullptr);
    container.slots().remove(3 * kPage + 2); // model -1: no look-up
    container.setObjectId(12);

    const auto expectSame = [&](const PixtureContainer &loaded) {
        EXPECT_EQ(loaded.capacity(), qint32(PixtureContainer::kLargeCapacity));
        EXPECT_EQ(loaded.elementTotal(), 6);
        EXPECT_EQ(loaded.slots(), container.slots());
        EXPECT_EQ(loaded.slots().count(), 2u);
        EXPECT_EQ(loaded.slots().endIndex(), 3 * kPage + 2);
        EXPECT_EQ(loaded.slots().at(3 * kPage + 2).number(), 2u) << "a free slot keeps its record";
    };
    expectSame(*restoreContainer(ArchiveRoundTrip::store(container)));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pixtures.txt"));
    ArchiveRoundTrip::storeText(container, path);
    auto text = ArchiveRoundTrip::restoreText(path);
    ASSERT_NE(dynamic_cast<PixtureContainer *>(text.get()), nullptr);
    expectSame(*dynamic_cast<PixtureContainer *>(text.get()));

    const auto copy = container.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    expectSame(*dynamic_cast<PixtureContainer *>(copy.get()));

    // An empty container stores 50 zero counts and reads back empty.
    const auto empty = restoreContainer(ArchiveRoundTrip::store(PixtureContainer()));
    EXPECT_EQ(empty->slots(), FixtureSlotMap());
    EXPECT_EQ(empty->capacity(), 0);
}

TEST(PixtureContainer, OlderStoredFormsAtEveryGate)
{
    // Three records with free bits 1, 0, 1 (only index 1 used), written in
    // the form of each version.
    struct Row
    {
        quint16 version;
        bool withContext;
    };
    const Row rows[] = {
        {60, true}, {67, true}, {68, true}, {71, true}, {71, false}, {72, true},
        {150, true}, {197, true}, {198, true}, {780, true},
    };
    for (const Row &row : rows) {
        const quint16 v = row.version;
        SCOPED_TRACE(testing::Message() << "version " << v << (row.withContext ? "" : " without context"));
        auto legacy = row.withContext ? std::make_shared<LegacyStreamedData>() : nullptr;
        LegacyStreamBuilder old(v);
        old.begin(PixtureContainer::kTypeCode);
        if (v >= 72)
            old << qint32(256000);
        if (v >= 198) {
            old << qint16(1);
            old.begin(StreamCode::Vector) << quint32(3);
            for (quint32 i = 0; i < 3; ++i)
                writeOldPixture(old, 100 + i, 0x40, 45, 9);
            old.end(StreamCode::Vector);
            std::vector<bool> bits(kPage, true);
            bits[1] = false;
            writeBits(old, bits);
            old << quint16(1);
            for (quint32 page = 1; page < FixtureSlotMap::kPageCount; ++page)
                old << qint16(0);
        } else {
            old.begin(v >= 72 ? StreamCode::Vector : StreamCode::Array) << quint32(3);
            for (quint32 i = 0; i < 3; ++i)
                writeOldPixture(old, 100 + i, 0x40, 45, 9);
            old.end(v >= 72 ? StreamCode::Vector : StreamCode::Array);
            if (v >= 72) {
                writeBits(old, {true, false, true});
            } else {
                old.begin(NumberPool::kRecordTag);
                old.with([](OutStream &out) { NumberPool(50).save(out); });
                old.end(NumberPool::kRecordTag);
            }
        }
        if (v >= 68)
            old << qint32(9);
        old.end(PixtureContainer::kTypeCode);
        old.setContext(6, legacy ? QVariant::fromValue(legacy) : QVariant());
        const auto container = old.loadObjectAs<PixtureContainer>();
        ASSERT_NE(container, nullptr);

        if (v >= 72) {
            EXPECT_EQ(container->capacity(), 256000);
            EXPECT_EQ(container->elementTotal(), 9);
            EXPECT_EQ(container->slots().count(), 1u);
            EXPECT_TRUE(container->slots().isUsed(1));
            EXPECT_FALSE(container->slots().isUsed(0));
            EXPECT_FALSE(container->slots().isUsed(2));
            EXPECT_EQ(container->slots().at(1).number(), 101u);
            EXPECT_EQ(container->slots().endIndex(), 2u);
            if (legacy) {
                EXPECT_TRUE(legacy->legacyPixtures.empty());
            }
            continue;
        }
        EXPECT_EQ(container->capacity(), 0);
        EXPECT_EQ(container->elementTotal(), 0);
        EXPECT_EQ(container->slots().count(), 0u);
        if (!legacy)
            continue;
        ASSERT_EQ(legacy->legacyPixtures.count(6), 1u);
        const std::vector<Pixture> &records = legacy->legacyPixtures.at(6);
        ASSERT_EQ(records.size(), PixtureContainer::kLegacyRecordCount);
        EXPECT_EQ(records[1].number(), v >= 68 ? 101u : 0u);
        EXPECT_EQ(records[2].rotation(), 45.0f);
        EXPECT_EQ(records[3], Pixture());
    }
}

TEST(PixtureContainer, DamagedStoredFormsFailOrAreMadeConsistent)
{
    // A page whose stored count and highest position disagree with its bits
    // takes both from the bits; a page whose bits are all free is released.
    LegacyStreamBuilder summary(780);
    summary.begin(PixtureContainer::kTypeCode) << qint32(256000);
    summary << qint16(-3); // count disagrees: the bits say two
    summary.begin(StreamCode::Vector) << quint32(2);
    writeOldPixture(summary, 1, 255, 0, -1);
    writeOldPixture(summary, 2, 255, 0, -1);
    summary.end(StreamCode::Vector);
    writeBits(summary, {false, true, true, true, false}); // 0 and 4 used; bits past 4 count as free
    summary << quint16(9000);
    summary << qint16(5); // a page whose bits are all free
    summary.begin(StreamCode::Vector) << quint32(0);
    summary.end(StreamCode::Vector);
    writeBits(summary, std::vector<bool>(kPage, true));
    summary << quint16(3);
    for (quint32 page = 2; page < FixtureSlotMap::kPageCount; ++page)
        summary << qint16(0);
    summary << qint32(2);
    summary.end(PixtureContainer::kTypeCode);
    const auto repaired = summary.loadObjectAs<PixtureContainer>();
    ASSERT_NE(repaired, nullptr);
    EXPECT_EQ(repaired->slots().count(), 2u);
    EXPECT_EQ(repaired->slots().endIndex(), 5u);
    EXPECT_EQ(repaired->slots().at(0).number(), 1u);
    EXPECT_EQ(repaired->slots().at(4), Pixture()) << "positions past the stored records are defaults";
    EXPECT_FALSE(repaired->slots().isUsed(kPage));
    std::vector<qint32> visited;
    for (qint32 i = repaired->slots().firstUsed(); i != -1; i = repaired->slots().nextUsed(i))
        visited.push_back(i);
    EXPECT_EQ(visited, (std::vector<qint32>{0, 4}));

    // Counts above a page, the slots or the legacy array fail before
    // anything is allocated for them.
    struct Row
    {
        const char *name;
        quint16 version;
        std::function<void(LegacyStreamBuilder &)> write;
        std::string expected;
    };
    const std::vector<Row> rows{
        {"page over its 10,240 slots", 780,
         [](LegacyStreamBuilder &out) {
             out << qint32(0) << qint16(1);
             out.begin(StreamCode::Vector) << quint32(kPage + 1);
         },
         "Stored count 10241 in element vector exceeds its capacity of 10240"},
        {"flat form over the 512,000 slots", 150,
         [](LegacyStreamBuilder &out) {
             out << qint32(0);
             out.begin(StreamCode::Vector) << quint32(0xFFFFFFFF);
         },
         "Stored count 4294967295 in element vector exceeds its capacity of 512000"},
        {"legacy array over 256,000 records", 70,
         [](LegacyStreamBuilder &out) { out.begin(StreamCode::Array) << quint32(256001); },
         "Stored count 256001 in element array exceeds its capacity of 256000"},
        {"page cut short", 780,
         [](LegacyStreamBuilder &out) {
             out << qint32(0) << qint16(1);
             out.begin(StreamCode::Vector) << quint32(2);
             writeOldPixture(out, 1, 255, 0, -1);
         },
         ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        LegacyStreamBuilder old(row.version);
        old.begin(PixtureContainer::kTypeCode);
        row.write(old);
        const auto failure = loadFailure(row.version, old.content());
        ASSERT_TRUE(failure);
        if (!row.expected.empty()) {
            EXPECT_EQ(*failure, row.expected);
        }
    }
}
