// Playback groups, text slot values and the playback lookup tables
// (crossfade paths, effect tables, dimmer curves): stored forms in both
// streams, the old effect-table repair, the built-in tables, their integer
// evaluation and the group display name.

#include "components/lx_engine/programming/CrossfadePath.h"
#include "components/lx_engine/programming/CurveEvaluation.h"
#include "components/lx_engine/programming/DimmerCurve.h"
#include "components/lx_engine/programming/EnsureBuiltIns.h"
#include "components/lx_engine/programming/FxTable.h"
#include "components/lx_engine/programming/PlaybackGroup.h"
#include "components/lx_engine/programming/TextSlotValues.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

namespace {

// Writes `object` to memory and to a text file and hands each copy read back
// to `check`.
void roundTripBoth(const Archive::ObjectBase &object, const std::function<void(const Archive::ObjectBase &)> &check)
{
    {
        SCOPED_TRACE("binary");
        const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(object));
        ASSERT_TRUE(binary);
        check(*binary);
    }
    {
        SCOPED_TRACE("text");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("object.txt"));
        ArchiveRoundTrip::storeText(object, path);
        const auto text = ArchiveRoundTrip::restoreText(path);
        ASSERT_TRUE(text);
        check(*text);
    }
}

// A table touching both ends of the stored range and every sign.
CurveTable awkwardCurve()
{
    CurveTable table{};
    for (int i = 0; i < kCurvePoints; ++i)
        table[size_t(i)] = (i % 2 ? -1 : 1) * i * 1031;
    table[0] = -131072;
    table[kCurvePoints - 1] = 131072;
    table[5] = std::numeric_limits<qint32>::min();
    return table;
}

} // namespace

TEST(PlaybackTables, EveryClassRoundTripsInBothStreams)
{
    PlaybackGroup group;
    group.setNumber(-7);
    group.setName(QStringLiteral("Façade"));
    roundTripBoth(group, [&](const Archive::ObjectBase &loaded) {
        const auto &copy = dynamic_cast<const PlaybackGroup &>(loaded);
        EXPECT_EQ(copy.userId(), group.userId());
        EXPECT_EQ(copy.number(), -7);
    });

    TextSlotValues slotValues;
    slotValues.setValue(QStringLiteral("room"), QStringLiteral("Hall <1>"));
    slotValues.setValue(QStringLiteral("Ärger"), QStringLiteral("two\nlines"));
    roundTripBoth(slotValues, [&](const Archive::ObjectBase &loaded) {
        EXPECT_EQ(dynamic_cast<const TextSlotValues &>(loaded).values(), slotValues.values());
    });
    roundTripBoth(TextSlotValues(), [&](const Archive::ObjectBase &loaded) {
        EXPECT_TRUE(dynamic_cast<const TextSlotValues &>(loaded).values().empty());
    });

    CrossfadePath path;
    path.setName(QStringLiteral("Mine"));
    path.setTable(awkwardCurve());
    roundTripBoth(path, [&](const Archive::ObjectBase &loaded) {
        const auto &copy = dynamic_cast<const CrossfadePath &>(loaded);
        EXPECT_EQ(copy.name(), path.name());
        EXPECT_EQ(copy.table(), path.table());
    });

    FxTable effect;
    effect.setName(QStringLiteral("Wobble"));
    effect.setTable(awkwardCurve());
    roundTripBoth(effect, [&](const Archive::ObjectBase &loaded) {
        const auto &copy = dynamic_cast<const FxTable &>(loaded);
        EXPECT_EQ(copy.name(), effect.name());
        EXPECT_EQ(copy.table(), effect.table());
    });

    DimmerCurve curve;
    curve.setName(QStringLiteral("Soft"));
    DimmerTable levels{};
    for (int i = 0; i < kDimmerLevels; ++i)
        levels[size_t(i)] = quint8(255 - i);
    curve.setTable(levels);
    roundTripBoth(curve, [&](const Archive::ObjectBase &loaded) {
        const auto &copy = dynamic_cast<const DimmerCurve &>(loaded);
        EXPECT_EQ(copy.name(), curve.name());
        EXPECT_EQ(copy.table(), curve.table()); // levels 128 to 255 pass through a signed byte
    });
}

TEST(PlaybackTables, StoredFormsAreTheDocumentedOnes)
{
    LegacyStreamBuilder group(Archive::kCurrentFormatVersion);
    group.begin(PlaybackGroup::kTypeCode).begin(UserObjectId::kRecordTag) << quint32(4) << QStringLiteral("D");
    group.end(UserObjectId::kRecordTag).end(PlaybackGroup::kTypeCode);
    const auto loadedGroup = group.loadObjectAs<PlaybackGroup>();
    ASSERT_TRUE(loadedGroup);
    EXPECT_EQ(loadedGroup->number(), 4);
    EXPECT_EQ(loadedGroup->name(), QStringLiteral("D"));

    LegacyStreamBuilder curve(Archive::kCurrentFormatVersion);
    curve.begin(DimmerCurve::kTypeCode) << QStringLiteral("Steps");
    for (int i = 0; i < kDimmerLevels; ++i)
        curve << qint8(i == 200 ? -1 : 0);
    curve.end(DimmerCurve::kTypeCode);
    const auto loadedCurve = curve.loadObjectAs<DimmerCurve>();
    ASSERT_TRUE(loadedCurve);
    EXPECT_EQ(loadedCurve->table()[200], 255);
    EXPECT_EQ(loadedCurve->table()[199], 0);
}

TEST(PlaybackTables, TextSlotLoadKeepsTheLastOfARepeatedName)
{
    LegacyStreamBuilder old(Archive::kCurrentFormatVersion);
    old.begin(TextSlotValues::kTypeCode).begin(StreamCode::Map) << quint32(3);
    old << QStringLiteral("a") << QStringLiteral("first") << QStringLiteral("b") << QStringLiteral("x");
    old << QStringLiteral("a") << QStringLiteral("last");
    old.end(StreamCode::Map).end(TextSlotValues::kTypeCode);
    const auto slotValues = old.loadObjectAs<TextSlotValues>();
    ASSERT_TRUE(slotValues);
    EXPECT_EQ(slotValues->values().size(), 2u);
    EXPECT_EQ(slotValues->value(QStringLiteral("a")), QStringLiteral("last"));
}

TEST(PlaybackTables, TextSlotHostileCountFailsTheLoad)
{
    // A count far beyond what the stream holds must fail, not allocate.
    const QByteArray bytes = [] {
        QByteArray stored;
        QBuffer buffer(&stored);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream stream(ArchiveRoundTrip::kMemoryVersion);
        stream.setDevice(&buffer);
        stream.beginElement(StreamCode::Map, true);
        stream << quint32(0xFFFFFFF0u);
        stream.endElement(StreamCode::Map);
        stream.setDevice(nullptr);
        return stored;
    }();
    TextSlotValues slotValues;
    EXPECT_TRUE(ArchiveRoundTrip::readFailure(bytes, [&](InStream &in) { slotValues.load(in); }));
}

TEST(PlaybackTables, TextSlotValueAndSetValue)
{
    TextSlotValues slotValues;
    EXPECT_TRUE(slotValues.value(QStringLiteral("missing")).isEmpty());
    slotValues.setValue(QStringLiteral("room"), QStringLiteral("Hall"));
    slotValues.setValue(QStringLiteral("room"), QStringLiteral("Foyer"));
    EXPECT_EQ(slotValues.value(QStringLiteral("room")), QStringLiteral("Foyer"));
    slotValues.setValue(QStringLiteral("room"), QString());
    EXPECT_TRUE(slotValues.values().empty());
    slotValues.setValue(QStringLiteral("never"), QString()); // removing a missing slot is harmless
    EXPECT_TRUE(slotValues.values().empty());
}

// Effect table 17 of old streams: replaced by the built-in table when it
// holds a negative value, at both edges of each affected version range.
TEST(PlaybackTables, OldEffectTable17WithANegativeValueLoadsAsTheBuiltIn)
{
    struct Case
    {
        quint16 version;
        quint32 objectNumber;
        bool negative;
        bool repaired;
    };
    const Case cases[] = {
        {111, 17, true, true},   {112, 17, true, false}, {119, 17, true, false}, {120, 17, true, true},
        {124, 17, true, true},   {125, 17, true, false}, {780, 17, true, false}, {111, 16, true, false},
        {111, 17, false, false}, {124, 0, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " object " << c.objectNumber
                                        << (c.negative ? " negative" : " positive"));
        CurveTable stored{};
        for (int i = 0; i < kCurvePoints; ++i)
            stored[size_t(i)] = i * 100;
        if (c.negative)
            stored[3] = -5; // early, so that stopping there would leave the rest unread
        LegacyStreamBuilder old(c.version);
        old.setContext(c.objectNumber);
        old.begin(FxTable::kTypeCode) << QStringLiteral("Old");
        for (qint32 value : stored)
            old << quint32(value);
        old.end(FxTable::kTypeCode);
        const auto table = old.loadObjectAs<FxTable>();
        ASSERT_TRUE(table);
        EXPECT_EQ(table->name(), QStringLiteral("Old"));
        EXPECT_EQ(table->table(), c.repaired ? FxTable::builtInTable(17) : stored);
    }
}

TEST(PlaybackTables, BuiltInShapes)
{
    const CurveTable &linear = CrossfadePath::builtInTable(CrossfadePath::kLinear);
    EXPECT_EQ(CrossfadePath::builtInTable(CrossfadePath::kDefault), linear);
    EXPECT_EQ((std::array<qint32, 4>{linear[0], linear[1], linear[2], linear[3]}),
              (std::array<qint32, 4>{0, 517, 1028, 1546}));
    EXPECT_EQ(linear[127], kCurveOne);
    EXPECT_TRUE(std::is_sorted(linear.begin(), linear.end()));
    for (int number : {CrossfadePath::kStart, CrossfadePath::kColourAtStart, CrossfadePath::kIntensityAtStart})
        EXPECT_EQ(std::count(CrossfadePath::builtInTable(number).begin(), CrossfadePath::builtInTable(number).end(),
                             kCurveOne),
                  kCurvePoints);
    for (int number : {CrossfadePath::kEnd, CrossfadePath::kColourAtEnd, CrossfadePath::kIntensityAtEnd})
        EXPECT_EQ(CrossfadePath::builtInTable(number), CurveTable{});
    const CurveTable &colourFirst = CrossfadePath::builtInTable(CrossfadePath::kColourFirst);
    EXPECT_EQ(colourFirst[0], 0);
    EXPECT_EQ(colourFirst[64], kCurveOne);
    EXPECT_EQ(colourFirst[127], kCurveOne);
    const CurveTable &intensityFirst = CrossfadePath::builtInTable(CrossfadePath::kIntensityFirst);
    EXPECT_EQ(intensityFirst[63], 0);
    EXPECT_EQ(intensityFirst[127], kCurveOne);
    const CurveTable &overshoot = CrossfadePath::builtInTable(CrossfadePath::kOvershoot);
    EXPECT_GT(*std::max_element(overshoot.begin(), overshoot.end()), kCurveOne);
    EXPECT_EQ(overshoot[127], kCurveOne);
    EXPECT_EQ(CrossfadePath::builtInTable(14), CurveTable{});

    EXPECT_EQ(FxTable::builtInTable(FxTable::kNone), CurveTable{});
    const CurveTable &square = FxTable::builtInTable(FxTable::kSquare);
    EXPECT_EQ(square[0], 0);
    EXPECT_EQ(std::count(square.begin(), square.begin() + 64, kCurveOne), 63);
    EXPECT_EQ(std::count(square.begin() + 64, square.end(), 0), 64);
    for (int number : {FxTable::kTriangle, FxTable::kSawtooth, FxTable::kSine, FxTable::kCosine}) {
        const CurveTable &wave = FxTable::builtInTable(number);
        // One period within -1.0 to 1.0, reaching both to within half a step.
        const auto [lowest, highest] = std::minmax_element(wave.begin(), wave.end());
        EXPECT_GE(*lowest, -kCurveOne) << number;
        EXPECT_LT(*lowest, -kCurveOne + 1100) << number;
        EXPECT_LE(*highest, kCurveOne) << number;
        EXPECT_GT(*highest, kCurveOne - 1100) << number;
    }
    const CurveTable &irregular = FxTable::builtInTable(17);
    EXPECT_EQ(*std::min_element(irregular.begin(), irregular.end()), 0);
    EXPECT_EQ(*std::max_element(irregular.begin(), irregular.end()), 65241);
    EXPECT_TRUE(FxTable::builtInName(6).isEmpty());
    EXPECT_EQ(FxTable::builtInName(FxTable::kSawtooth), QStringLiteral("Sawtooth"));

    const DimmerTable &nonDim = DimmerCurve::builtInTable(DimmerCurve::kNonDim);
    EXPECT_EQ(nonDim[0], 0);
    EXPECT_EQ(std::count(nonDim.begin() + 1, nonDim.end(), 255), 255);
    for (int level : {0, 11, 12, 13, 128, 255}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(DimmerCurve::builtInTable(DimmerCurve::kLinear)[size_t(level)], level);
        EXPECT_EQ(DimmerCurve::builtInTable(DimmerCurve::kPreheat5)[size_t(level)], std::max(level, 12));
        EXPECT_EQ(DimmerCurve::builtInTable(DimmerCurve::kPreheat10)[size_t(level)], std::max(level, 25));
    }
    for (int number : {DimmerCurve::kAccelerate, DimmerCurve::kBrake, DimmerCurve::kDamped, DimmerCurve::kSquareLaw}) {
        const DimmerTable &shaped = DimmerCurve::builtInTable(number);
        EXPECT_EQ(shaped[0], 0) << number;
        EXPECT_EQ(shaped[255], 255) << number;
        EXPECT_TRUE(std::is_sorted(shaped.begin(), shaped.end())) << number;
    }
}

TEST(PlaybackTables, CurveEvaluationInFixedPoint)
{
    CurveTable ramp{};
    for (int i = 0; i < kCurvePoints; ++i)
        ramp[size_t(i)] = i * 1000;
    CurveTable falling = ramp;
    falling[126] = 0;
    falling[127] = -kCurveOne;
    CurveTable last = ramp;
    last[126] = 1000;
    last[127] = 2000;

    struct Case
    {
        const char *what;
        const CurveTable *table;
        qint32 a;
        qint32 b;
        qint32 p;
        qint32 value;
        qint32 scaled;
        qint32 between;
    };
    const Case cases[] = {
        // p * 127 = 8322945 at the end: index 126, fraction 65409.
        {"start", &ramp, 65536, 0, 0, 0, 0, 65536},
        {"end uses the last two entries", &last, 65536, 0, 65535, 1998, 1998, 63538},
        {"falling end rounds towards minus infinity", &falling, 131072, 0, 65535, -65409, -130818, 261890},
        {"halfway along", &ramp, 1000, 3000, 32768, 63500, 969, 2938},
        {"between the first two entries", &ramp, -65536, 65536, 258, 500, -500, -64536},
        {"linear built-in at its end", &CrossfadePath::builtInTable(CrossfadePath::kLinear), 200, 100, 65535,
         65535, 200, 100},
        {"start path anywhere", &CrossfadePath::builtInTable(CrossfadePath::kStart), -40, 90, 12345, 65536, -40, 90},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(curveValue(*c.table, c.p), c.value);
        EXPECT_EQ(curveScale(*c.table, c.a, c.p), c.scaled);
        EXPECT_EQ(curveBetween(*c.table, c.a, c.b, c.p), c.between);
    }
}

TEST(PlaybackTables, DimmerEvaluationAtTheEdges)
{
    const DimmerTable &preheat = DimmerCurve::builtInTable(DimmerCurve::kPreheat5);
    const DimmerTable &linear = DimmerCurve::builtInTable(DimmerCurve::kLinear);
    DimmerTable steps{};
    steps[0] = 7;
    steps[254] = 100;
    steps[255] = 200;

    struct Case
    {
        const char *what;
        const DimmerTable *table;
        qint32 level;
        int level8;
        int level16; // -1: not a 16-bit case
    };
    const Case cases[] = {
        {"preheat at 0", &preheat, 0, 12, 3084},
        {"preheat at 1", &preheat, 1, 12, 3084},
        {"below range", &steps, -5, 7, 7 * 257},
        {"top of 8-bit range", &steps, 255, 200, -1},
        {"above 8-bit range", &steps, 256, 200, -1},
        {"far above", &steps, 100000, 200, 200 * 257},
        {"linear 16-bit middle", &linear, 32768, 255, 32768},
        {"linear 16-bit last step", &linear, 65534, 255, 65533},
        {"linear 16-bit top", &linear, 65535, 255, 65535},
        {"steps 16-bit top", &steps, 65535, 200, 200 * 257},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dimmerLevel8(*c.table, c.level), c.level8);
        if (c.level16 >= 0)
            EXPECT_EQ(dimmerLevel16(*c.table, c.level), c.level16);
    }
    // 65534 * 255 = 16711170: index 254, fraction 65026, between 100 and 200 (x 257).
    EXPECT_EQ(dimmerLevel16(steps, 65534), 25700 + ((25700 * 65026 + 0x8000) >> 16));
    EXPECT_EQ(dimmerLevel16(steps, 65534), 51200);
}

namespace {

class PlaybackTablesDatabase : public ::testing::Test
{
protected:
    PlaybackTablesDatabase()
    {
        using Archive::ArrayInfo;
        static const std::array<ArrayInfo, 5> table{{
            {DimmerCurve::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("dimmercurve"), 32},
            {CrossfadePath::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("crossfadepath"), 16},
            {FxTable::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("fxtable"), 32},
            {PlaybackGroup::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("playbackgroup"), 16},
            {Archive::kNoArray, 0, QString(), 0},
        }};
        m_db = Archive::createDatabase(Archive::FormatInfo(), table);
    }
    ~PlaybackTablesDatabase() override { Archive::closeDatabase(m_db); }

    void addGroup(Archive::ObjectId number, const QString &name)
    {
        Archive::Transaction transaction(m_db);
        auto group = Archive::ObjectPtr<PlaybackGroup>::make();
        group->setNumber(qint32(number) + 100);
        group->setName(name);
        Archive::createObject(PlaybackGroup::kArrayId, number, group, m_db);
        transaction.commit();
    }

    Archive::DatabaseId m_db = Archive::kNoDatabase;
};

} // namespace

TEST_F(PlaybackTablesDatabase, BuiltInObjectsCarryTheirTables)
{
    {
        Archive::Transaction transaction(m_db);
        ensureBuiltInTables(m_db);
        transaction.commit();
    }
    EXPECT_EQ(Archive::objectCount(CrossfadePath::kArrayId, m_db), 14u);
    EXPECT_EQ(Archive::objectCount(FxTable::kArrayId, m_db), 18u);
    EXPECT_EQ(Archive::objectCount(DimmerCurve::kArrayId, m_db), 8u);
    EXPECT_EQ(Archive::getObject<CrossfadePath>(7, m_db)->table(),
              CrossfadePath::builtInTable(CrossfadePath::kOvershoot));
    EXPECT_EQ(Archive::getObject<FxTable>(17, m_db)->table(), FxTable::builtInTable(17));
    EXPECT_EQ(Archive::getObject<FxTable>(4, m_db)->name(), QStringLiteral("Sine"));
    EXPECT_EQ(Archive::getObject<DimmerCurve>(1, m_db)->table(), DimmerCurve::builtInTable(DimmerCurve::kNonDim));
    EXPECT_EQ(Archive::getObject<DimmerCurve>(1, m_db)->name(), QStringLiteral("NonDim"));
}

TEST_F(PlaybackTablesDatabase, GroupDisplayName)
{
    addGroup(3, QString());
    addGroup(4, QStringLiteral("Foyer"));

    struct Case
    {
        qint32 number;
        bool withNumber;
        QString text;
        bool nameWasEmpty;
    };
    const Case cases[] = {
        {3, false, QStringLiteral("Group 3"), true},
        {3, true, QStringLiteral("3: Group 3"), true},
        {4, false, QStringLiteral("Foyer"), false},
        {4, true, QStringLiteral("4: Foyer"), false},
        {-1, true, QString(), false},
        {5, true, QString(), false},
        {-77, false, QString(), false},
        {1000000, true, QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << (c.withNumber ? " with number" : ""));
        bool nameWasEmpty = !c.nameWasEmpty;
        EXPECT_EQ(playbackGroupDisplayName(c.number, c.withNumber, &nameWasEmpty, m_db), c.text);
        EXPECT_EQ(nameWasEmpty, c.nameWasEmpty);
    }
    EXPECT_EQ(playbackGroupDisplayName(4, false, nullptr, m_db), QStringLiteral("Foyer"));
}
