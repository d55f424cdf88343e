// The parts of a fixture model element: its records' stored forms (binary
// and text), the older forms and their conversions, and the range
// arithmetic.

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/output/FixtureModelElement.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TextInStream.h"
#include "zephon_core/archive/TextOutStream.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using Element = FixtureModelElement;

// Reads a record of `Record` from a file written at `version` by `content`,
// with `context` as load-context value 2 and `number` as value 0; fails the
// test when bytes are left.
template <class Record>
Record loadAt(quint16 version, const std::function<void(OutStream &)> &content, const QVariant &context = QVariant(),
              quint32 number = 0)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("record.db"));
    {
        BinaryOutStream out(version);
        out.open(path);
        content(out);
        out << quint8(0x5A);
        out.close();
    }
    BinaryInStream in;
    in.open(path, 780);
    in.setContextValue(0, QVariant::fromValue(number));
    if (context.isValid())
        in.setContextValue(2, context);
    Record record;
    Archive::readValue(in, record);
    quint8 sentinel = 0;
    in >> sentinel;
    EXPECT_EQ(sentinel, 0x5A) << "the load read a different number of bytes than the stream held";
    in.close();
    return record;
}

template <class Record>
Record binaryRoundTrip(const Record &record)
{
    return loadAt<Record>(780, [&](OutStream &out) { Archive::writeValue(out, record); });
}

ParamRange range(quint16 from, quint16 to, quint16 flags = 0, const QString &name = QString(), quint16 mode = 0)
{
    ParamRange r;
    r.from = from;
    r.to = to;
    r.flags = flags;
    r.name = name;
    r.mode.bits = mode;
    return r;
}

Parameter parameter(int type, quint16 offset, quint16 defaultValue = 0, bool isVirtual = false)
{
    Parameter p;
    p.type = type;
    p.offset = offset;
    p.defaultValue = defaultValue;
    p.isVirtual = isVirtual;
    return p;
}

// An element with every field away from its default.
Element fullElement()
{
    Element e;
    e.name = QStringLiteral("Cell 3");
    e.index = 2;
    e.extra = 7;
    Parameter intensity = parameter(Parameter::kLtp16Bit, 0, 12);
    intensity.highlight = 400;
    intensity.crossfade = Parameter::kCrossfadeSnap;
    intensity.scaledByVirtualIntensity = true;
    intensity.dimmerCurve = 3;
    intensity.ranges = {range(0, 255, ParamRange::kFlagPercentage, QStringLiteral("%")),
                        range(9, 3, ParamRange::kFlagReversed | ParamRange::kFlagPlusSuffix, QStringLiteral("fast+"),
                              0x0404)};
    e.parameters[0] = intensity;
    e.parameters[300] = parameter(Parameter::kHtp8Bit, 2, 0, true);
    e.parameters[301] = Parameter(); // all defaults, type -1
    e.constChannels = {{3, 200}, {4, 0}};
    e.duplicates = {{0, 5}, {1, 6}};
    e.patchPoints = {{0, 3}, {PatchPointData::kNoPatchGroup, 2}, {7, 2}};
    e.panDeflection = 540;
    e.panOffset = 10;
    e.tiltDeflection = 270;
    e.tiltOffset = 20;
    e.mirror = true;
    e.flags = 0x2401;
    return e;
}

// The element's form as a stream of `version` holds it; `hueData` is
// written where the version has the older hue data.
void writeOldElement(OutStream &out, quint16 version, const Element &e, const std::vector<quint16> &hueData = {})
{
    out.beginElement(Element::kRecordTag, true);
    out << e.name << e.index << e.extra;
    out.beginElement(StreamCode::Map, true);
    out << quint32(e.parameters.size());
    for (const auto &[id, p] : e.parameters) {
        out << id;
        out.beginElement(Parameter::kRecordTag, true);
        out << qint8(p.type) << p.offset << p.defaultValue << p.highlight << qint8(p.crossfade) << p.isVirtual
            << p.scaledByVirtualIntensity;
        if (version < 62)
            out << true;
        out << p.dimmerCurve;
        Archive::writeValue(out, p.ranges);
        out.endElement(Parameter::kRecordTag);
    }
    out.endElement(StreamCode::Map);
    Archive::writeValue(out, e.constChannels);
    if ((version >= 114 && version < 120) || version >= 144)
        Archive::writeValue(out, e.duplicates);
    if (version >= 73 && version <= 167)
        Archive::writeValue(out, hueData);
    out.beginElement(StreamCode::List, true);
    out << quint32(e.patchPoints.size());
    for (const PatchPointData &point : e.patchPoints) {
        out.beginElement(PatchPointData::kRecordTag, true);
        out << quint8(point.patchGroup == PatchPointData::kNoPatchGroup ? 0xFF : point.patchGroup);
        if (version < 120)
            out << qint16(-7);
        out << point.channels;
        out.endElement(PatchPointData::kRecordTag);
    }
    out.endElement(StreamCode::List);
    out << e.panDeflection << e.panOffset << e.tiltDeflection << e.tiltOffset << e.mirror << e.flags;
    if (version < 62)
        out << quint16(0xBEEF) << quint16(0xBEEF);
    out.endElement(Element::kRecordTag);
}

Element loadOld(quint16 version, const Element &e, const QVariant &context = QVariant(), quint32 number = 0,
                const std::vector<quint16> &hueData = {})
{
    return loadAt<Element>(version, [&](OutStream &out) { writeOldElement(out, version, e, hueData); }, context,
                           number);
}

} // namespace

TEST(FixtureModelElementRecords, DefaultsAndReset)
{
    const Element e;
    EXPECT_EQ(e.extra, 1);
    EXPECT_EQ(e.panDeflection, 360);
    EXPECT_EQ(e.tiltDeflection, 220);
    const Parameter p;
    EXPECT_EQ(p.type, -1);
    EXPECT_EQ(p.offset, 65535);
    EXPECT_EQ(p.crossfade, 1);
    const ParamRange r;
    EXPECT_EQ(r.from, 65535);
    EXPECT_EQ(r.to, 65535);
    EXPECT_EQ(PatchPointData().patchGroup, 256);

    Element changed = fullElement();
    changed.reset();
    EXPECT_EQ(changed, Element());
    Parameter changedParameter = fullElement().parameters[0];
    changedParameter.reset();
    EXPECT_EQ(changedParameter, Parameter());
}

TEST(FixtureModelElementRecords, EveryRecordRoundTripsInBinaryAndText)
{
    const Element e = fullElement();
    EXPECT_EQ(binaryRoundTrip(e), e);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(e), e);
    const Parameter &p = e.parameters.at(0);
    EXPECT_EQ(binaryRoundTrip(p), p);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(p), p);
    EXPECT_EQ(binaryRoundTrip(p.ranges[1]), p.ranges[1]);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(p.ranges[1]), p.ranges[1]);
    EXPECT_EQ(binaryRoundTrip(p.ranges[1].mode), p.ranges[1].mode);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(p.ranges[1].mode), p.ranges[1].mode);
    EXPECT_EQ(binaryRoundTrip(ConstChanInfo{9, 77}), (ConstChanInfo{9, 77}));
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(ConstChanInfo{9, 77}), (ConstChanInfo{9, 77}));
    EXPECT_EQ(binaryRoundTrip(DuplicateChanInfo{1, 8}), (DuplicateChanInfo{1, 8}));
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(DuplicateChanInfo{1, 8}), (DuplicateChanInfo{1, 8}));
    for (const PatchPointData &point : e.patchPoints) {
        EXPECT_EQ(binaryRoundTrip(point), point);
        EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(point), point);
    }
}

TEST(FixtureModelElementRecords, PatchPointWithoutGroupDoesNotComeBackAsGroupZero)
{
    PatchPointData none;
    none.channels = 4;
    EXPECT_EQ(binaryRoundTrip(none).patchGroup, PatchPointData::kNoPatchGroup);
    PatchPointData hostile{-5, 1};
    EXPECT_EQ(binaryRoundTrip(hostile).patchGroup, PatchPointData::kNoPatchGroup);
}

// One row per edge of every version gate: the current content written in
// the version's own form, loaded back.
TEST(FixtureModelElementOldForms, EveryVersionGateEdge)
{
    struct Row
    {
        quint16 version;
        bool duplicatesKept;
        bool hueDataHanded;
        bool highlightsRecomputed;
    };
    const Row rows[] = {
        {35, false, false, true},   {36, false, false, true},  {61, false, false, true},  {62, false, false, true},
        {72, false, false, true},   {73, false, true, true},   {113, false, true, true},  {114, true, true, true},
        {119, true, true, true},    {120, false, true, true},  {143, false, true, true},  {144, true, true, true},
        {167, true, true, true},    {168, true, false, true},  {255, true, false, true},  {256, true, false, false},
        {269, true, false, false},  {270, true, false, false}, {780, true, false, false},
    };
    Element stored = fullElement();
    stored.flags = 0x0400; // no conversion besides the highlights applies
    stored.parameters[0].highlight = 400;
    stored.parameters[300].highlight = 9; // virtual: never recomputed
    for (const Row &row : rows) {
        SCOPED_TRACE(row.version);
        auto legacy = std::make_shared<LegacyStreamedData>();
        legacy->elementHueData[41] = {99}; // replaced, not appended to
        const std::vector<quint16> hueData = {1, 2, 0xFFFF};
        const Element loaded = loadOld(row.version, stored, QVariant::fromValue(legacy), 41, hueData);

        Element expected = stored;
        if (!row.duplicatesKept)
            expected.duplicates.clear();
        if (row.highlightsRecomputed)
            expected.parameters[0].highlight = 65535; // 16-bit intensity
        EXPECT_EQ(loaded, expected);
        if (row.hueDataHanded)
            EXPECT_EQ(legacy->elementHueData.at(41), hueData);
        else
            EXPECT_EQ(legacy->elementHueData.at(41), std::vector<quint16>{99});
    }
}

TEST(FixtureModelElementOldForms, HueDataWithoutLoadContextIsReadAndDropped)
{
    const Element loaded = loadOld(100, fullElement(), QVariant(), 5, {1, 2, 3});
    EXPECT_EQ(loaded.name, QStringLiteral("Cell 3"));
    // A context holding an empty pointer is the same as none.
    const Element again = loadOld(100, fullElement(), QVariant::fromValue(std::shared_ptr<LegacyStreamedData>()), 5,
                                  {1, 2, 3});
    EXPECT_EQ(again.flags, fullElement().flags);
}

TEST(FixtureModelElementOldForms, HueSaturationBrightnessRenumberedBefore36)
{
    Element stored;
    stored.flags = Element::kFlagHsb;
    stored.parameters[23] = parameter(0, 0, 1);
    stored.parameters[24] = parameter(0, 1, 2);
    stored.parameters[25] = parameter(0, 2, 3);
    stored.parameters[25].ranges = {range(0, 10)};
    const Element loaded = loadOld(35, stored);
    ASSERT_EQ(loaded.functionIds(), (std::vector<quint8>{25, 26, 27}));
    EXPECT_EQ(loaded.parameters.at(25).offset, 0);
    EXPECT_EQ(loaded.parameters.at(26).offset, 1);
    EXPECT_EQ(loaded.parameters.at(27).ranges, stored.parameters[25].ranges);
    EXPECT_EQ(loaded.parameters.at(27).highlight, 255); // brightness gets the full value

    EXPECT_EQ(loadOld(36, stored).functionIds(), (std::vector<quint8>{23, 24, 25}));
    stored.parameters.erase(24); // needs all three
    EXPECT_EQ(loadOld(35, stored).functionIds(), (std::vector<quint8>{23, 25}));
}

TEST(FixtureModelElementOldForms, WarmCoolWhiteBefore36)
{
    Element stored;
    stored.flags = Element::kFlagWarmCoolWhite | Element::kFlagWhiteSubtractive;
    stored.parameters[23] = parameter(0, 0);
    stored.parameters[24] = parameter(0, 1);
    Element loaded = loadOld(35, stored);
    EXPECT_EQ(loaded.flags, Element::kFlagWarmCoolWhite);
    EXPECT_EQ(loaded.parameters.at(23).offset, 0);

    stored.flags = Element::kFlagWarmCoolWhite;
    loaded = loadOld(35, stored);
    EXPECT_EQ(loaded.parameters.at(23).offset, 1);
    EXPECT_EQ(loaded.parameters.at(24).offset, 0);
    EXPECT_EQ(loaded.parameters.at(23).highlight, 255); // white mixing: full value

    stored.parameters.erase(24); // a lone warm white moves to cool white
    EXPECT_EQ(loadOld(35, stored).functionIds(), std::vector<quint8>{24});
    EXPECT_EQ(loadOld(36, stored).functionIds(), std::vector<quint8>{23});
}

TEST(FixtureModelElementOldForms, HighlightsUpToVersion255)
{
    Element stored;
    stored.parameters[0] = parameter(Parameter::kHtp8Bit, 0, 10);
    stored.parameters[6] = parameter(Parameter::kLtp16Bit, 1, 20);
    stored.parameters[40] = parameter(Parameter::kLtp8Bit, 3, 128); // pan
    stored.parameters[41] = parameter(Parameter::kLtp8Bit, 4, 128, true);
    for (auto &entry : stored.parameters)
        entry.second.highlight = 7;
    Element loaded = loadOld(255, stored);
    EXPECT_EQ(loaded.parameters.at(0).highlight, 255);
    EXPECT_EQ(loaded.parameters.at(6).highlight, 20); // white: no white mixing flag
    EXPECT_EQ(loaded.parameters.at(40).highlight, 128);
    EXPECT_EQ(loaded.parameters.at(41).highlight, 7);
    stored.flags = Element::kFlagWarmCoolWhite;
    EXPECT_EQ(loadOld(255, stored).parameters.at(6).highlight, 65535);
    EXPECT_EQ(loadOld(256, stored).parameters.at(0).highlight, 7);
}

TEST(FixtureModelElementOldForms, HueTableElementsReflaggedBefore270)
{
    Element stored;
    stored.flags = 0x1001 | Element::kFlagHasWhite;
    for (quint32 id : {1u, 2u, 3u, 5u, 6u}) {
        stored.parameters[id] = parameter(0, quint16(id));
        stored.parameters[id].scaledByVirtualIntensity = true;
    }
    Element loaded = loadOld(269, stored);
    EXPECT_EQ(loaded.functionIds(), (std::vector<quint8>{1, 2, 3}));
    EXPECT_EQ(loaded.flags, 0x1004 | Element::kFlagHasWhite);
    EXPECT_FALSE(loaded.parameters.at(2).scaledByVirtualIntensity);

    stored.parameters.erase(2);
    loaded = loadOld(269, stored);
    EXPECT_EQ(loaded.functionIds(), (std::vector<quint8>{1, 3}));
    EXPECT_FALSE(loaded.parameters.at(1).scaledByVirtualIntensity);
    EXPECT_FALSE(loaded.parameters.at(3).scaledByVirtualIntensity);

    EXPECT_EQ(loadOld(270, stored).flags, stored.flags);
}

TEST(FixtureModelElementOldForms, HostileCountsRejectTheStream)
{
    struct Row
    {
        const char *what;
        quint32 count;
    };
    // Above the generic forms' limit, and within it but beyond the bytes left.
    const Row rows[] = {{"over the limit", Archive::kMaxStoredCount + 1}, {"beyond the stream", 1000}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_THROW(loadAt<Element>(780,
                                     [&](OutStream &out) {
                                         out.beginElement(Element::kRecordTag, true);
                                         out << QStringLiteral("x") << quint16(0) << quint16(1);
                                         out.beginElement(StreamCode::Map, true);
                                         out << row.count;
                                         out.endElement(StreamCode::Map);
                                         out.endElement(Element::kRecordTag);
                                     }),
                     std::runtime_error);
        EXPECT_THROW(loadAt<Parameter>(780,
                                       [&](OutStream &out) {
                                           out.beginElement(Parameter::kRecordTag, true);
                                           out << qint8(0) << quint16(0) << quint16(0) << quint16(0) << qint8(1)
                                               << false << false << quint16(0);
                                           out.beginElement(StreamCode::Vector, true);
                                           out << row.count;
                                           out.endElement(StreamCode::Vector);
                                           out.endElement(Parameter::kRecordTag);
                                       }),
                     std::runtime_error);
    }
}

TEST(ParamRangeArithmetic, ValueAtAndFractionOf)
{
    struct Row
    {
        quint16 from, to;
        bool reversed;
        quint32 fraction;
        quint16 value;
    };
    const Row valueRows[] = {
        {0, 255, false, 65536, 255}, {0, 255, true, 65536, 0},  {0, 255, false, 0, 0},
        {0, 255, false, 32768, 128}, {10, 20, false, 32768, 15}, {10, 20, true, 16384, 18},
        {0, 65535, false, 65536, 65535},
        {0, 255, false, 200000, 255}, // hostile: fraction above one is taken as one
        {20, 10, false, 65536, 10},   // hostile: out of order runs from `from` to `to`
        {20, 10, false, 32768, 15},
    };
    for (const Row &row : valueRows) {
        SCOPED_TRACE(testing::Message() << row.from << ".." << row.to << " rev " << row.reversed << " f " << row.fraction);
        EXPECT_EQ(rangeValueAt(row.fraction, row.from, row.to, row.reversed), row.value);
        const ParamRange r = range(row.from, row.to, row.reversed ? ParamRange::kFlagReversed : 0);
        EXPECT_EQ(r.valueAt(row.fraction), row.value);
    }

    struct FractionRow
    {
        quint16 from, to;
        bool reversed;
        quint16 value;
        quint32 fraction;
    };
    const FractionRow fractionRows[] = {
        {10, 20, true, 5, 65536}, {10, 20, true, 25, 0},    {10, 20, true, 15, 32768}, {10, 20, false, 5, 0},
        {10, 20, false, 25, 65536}, {10, 20, false, 20, 65536}, {10, 20, true, 20, 0}, {7, 7, false, 7, 0},
        {0, 65535, false, 65535, 65536},
        {20, 10, false, 15, 0},   // hostile: out of order, below `from`
        {20, 10, false, 25, 65536}, // above `to`
        {20, 10, true, 25, 0},
    };
    for (const FractionRow &row : fractionRows) {
        SCOPED_TRACE(testing::Message() << row.from << ".." << row.to << " rev " << row.reversed << " v " << row.value);
        EXPECT_EQ(range(row.from, row.to, row.reversed ? ParamRange::kFlagReversed : 0).fractionOf(row.value),
                  row.fraction);
    }

    EXPECT_EQ(range(0, 1, ParamRange::kFlagPlusSuffix, QStringLiteral("fast+")).displayName(), QStringLiteral("fast"));
    EXPECT_EQ(range(0, 1, ParamRange::kFlagPlusSuffix).displayName(), QString());
    EXPECT_EQ(range(0, 1, 0, QStringLiteral("fast+")).displayName(), QStringLiteral("fast+"));
}

TEST(ParamRangeArithmetic, DefaultAndContainingRanges)
{
    constexpr quint16 kSingle = ParamRange::kFlagSingleValue;
    constexpr quint16 kPercent = ParamRange::kFlagPercentage;
    struct Row
    {
        const char *what;
        std::vector<ParamRange> ranges;
        int defaultIndex; // -1: none
    };
    const Row rows[] = {
        {"none", {}, -1},
        {"all single", {range(0, 0, kSingle), range(5, 5, kSingle)}, 0},
        {"last not single", {range(0, 9), range(10, 19), range(20, 20, kSingle)}, 1},
        {"first percentage", {range(0, 9), range(10, 19, kPercent), range(20, 29, kPercent)}, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Parameter p;
        p.ranges = row.ranges;
        const ParamRange *found = p.defaultRange();
        EXPECT_EQ(found ? int(found - p.ranges.data()) : -1, row.defaultIndex);
    }

    struct IndexRow
    {
        std::vector<ParamRange> ranges;
        quint16 value;
        int nearest;
        int exact;
    };
    const IndexRow indexRows[] = {
        {{range(0, 10), range(60, 70)}, 50, 1, -1},
        {{range(0, 10), range(90, 100)}, 50, 0, -1},
        {{range(0, 10), range(5, 20)}, 7, 0, 0},
        {{range(0, 10), range(5, 20)}, 15, 1, 1},
        {{}, 15, -1, -1},
        {{range(30, 20), range(0, 5)}, 25, 0, -1}, // hostile: an out-of-order range holds nothing
    };
    for (const IndexRow &row : indexRows) {
        SCOPED_TRACE(row.value);
        Parameter p;
        p.ranges = row.ranges;
        EXPECT_EQ(p.rangeIndexOf(row.value, true), row.nearest);
        EXPECT_EQ(p.rangeIndexOf(row.value, false), row.exact);
        const ParamRange *containing = p.rangeContaining(row.value);
        EXPECT_EQ(containing ? int(containing - p.ranges.data()) : -1, row.exact);
    }
}

TEST(ParamRangeArithmetic, ElementRangeValueAndLevel)
{
    struct Row
    {
        ParamRange range;
        quint32 fraction;
        quint16 value;
        int level;
    };
    const Row rows[] = {
        {range(0, 255), 65536, 255, 255},
        {range(0, 255), 32768, 128, 128},
        {range(100, 200), 16384, 125, 63},
        {range(100, 200, ParamRange::kFlagReversed), 16384, 175, 63},
        {range(100, 200, ParamRange::kFlagReversed), 0, 200, 0},
        {range(50, 50), 65536, 50, 0},  // one value: no level
        {range(200, 100), 65536, 100, 255}, // hostile: out of order stays within 0..255
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.range.from << ".." << row.range.to << " f " << row.fraction);
        Element e;
        e.parameters[40] = parameter(0, 0);
        e.parameters[40].ranges = {row.range};
        EXPECT_EQ(e.rangeValue(40, row.fraction), row.value);
        EXPECT_EQ(e.rangeLevel(40, row.fraction), row.level);
    }
    Element e;
    e.parameters[40] = parameter(0, 0);
    EXPECT_EQ(e.defaultRange(40), nullptr);
    EXPECT_EQ(e.rangeValue(40, 65536), 0);
    EXPECT_EQ(e.rangeLevel(41, 65536), 0);
}

TEST(FixtureModelElementQueries, ChannelCountsByPatchGroup)
{
    Element e;
    e.patchPoints = {{0, 3}, {1, 2}, {0, 4}};
    e.constChannels = {{1, 0}, {4, 0}, {20, 0}}; // 1 in group 0, 4 in group 1, 20 beyond every run
    struct Row
    {
        int group;
        bool includeConstant;
        int count;
    };
    const Row rows[] = {{-1, true, 9}, {-1, false, 6}, {0, true, 7}, {0, false, 6},
                        {1, false, 1}, {2, true, 0},   {256, false, 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.group << " " << row.includeConstant);
        EXPECT_EQ(e.channelCount(row.group, row.includeConstant), row.count);
    }
    e.constChannels.resize(20); // hostile: more constant channels than channels
    EXPECT_EQ(e.channelCount(-1, false), 0);
}

TEST(FixtureModelElementQueries, FunctionsIntensityAndStrobeRanges)
{
    Element e;
    e.parameters[3] = parameter(0, 0);
    e.parameters[33] = parameter(0, 1);
    e.parameters[200] = parameter(0, 2);
    quint32 bits[2] = {0, 0};
    e.functionSet(bits, 2); // 200 lies beyond the two words
    EXPECT_EQ(bits[0], 1u << 3);
    EXPECT_EQ(bits[1], 1u << 1);
    EXPECT_EQ(e.functionIds(), (std::vector<quint8>{3, 33, 200}));

    EXPECT_FALSE(e.intensityIsVirtual());
    EXPECT_FALSE(e.colourFromVirtualIntensity());
    e.parameters[0] = parameter(0, 3, 0, true);
    e.flags = Element::kFlagHueTable;
    EXPECT_TRUE(e.intensityIsVirtual());
    EXPECT_TRUE(e.colourFromVirtualIntensity());
    e.parameters[0].isVirtual = false;
    EXPECT_FALSE(e.colourFromVirtualIntensity());
    e.flags = Element::kFlagVirtualColourMixing;
    EXPECT_TRUE(e.colourFromVirtualIntensity());

    e.parameters[33].ranges = {range(0, 9, 0, QStringLiteral("closed")),
                               range(10, 19, 0, QStringLiteral("open")),
                               range(20, 29, 0, QStringLiteral("strobe"), 0x0001),
                               range(30, 39, ParamRange::kFlagPlusSuffix, QStringLiteral("fast+")),
                               range(40, 49, 0, QStringLiteral("med rnd")),
                               range(50, 59, 0, QStringLiteral("Open"))};
    EXPECT_EQ(e.strobeRanges(33, false), (std::vector<int>{0, 5}));
    EXPECT_EQ(e.strobeRanges(33, true), (std::vector<int>{0, 1, 5}));
    EXPECT_TRUE(e.strobeRanges(34, true).empty());
}

namespace {
template <class Record>
QByteArray storeBytes(const Record &record)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(65535);
    out.setDevice(&buffer);
    Archive::writeValue(out, record);
    out.setDevice(nullptr);
    return bytes;
}
} // namespace

TEST(FixtureModelElementRecords, BinaryGoldenBytes)
{
    // element code, then the fields big-endian; the unset type -1 is 0xff.
    EXPECT_EQ(storeBytes(Parameter()).toHex(),
              QByteArray("0072" "ff" "ffff" "0000" "0000" "01" "00" "00" "0000" "0006" "00000000"));
    EXPECT_EQ(storeBytes(ConstChanInfo{9, 0x4d}).toHex(), QByteArray("0073" "0009" "4d"));
    EXPECT_EQ(storeBytes(DuplicateChanInfo{1, 0x102}).toHex(), QByteArray("012b" "0001" "0102"));
    EXPECT_EQ(storeBytes(PatchPointData{}).toHex(), QByteArray("0074" "ff" "0000"));
    EXPECT_EQ(storeBytes(PatchPointData{3, 12}).toHex(), QByteArray("0074" "03" "000c"));
    RangeMode mode;
    mode.bits = 0x0404;
    EXPECT_EQ(storeBytes(mode).toHex(), QByteArray("0070" "0404"));
}
