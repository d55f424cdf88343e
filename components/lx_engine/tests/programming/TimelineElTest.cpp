// Element contents: equality, the multi-selection operations, the preset-type
// tables, what a content needs built, the stored form (current, byte array,
// older versions at both edges of every gate, damaged input).

#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/Space.h"
#include "components/lx_engine/programming/TimelineEl.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "components/lx_engine/tests/programming/RecordFormRoundTrip.h"

#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr FixOrGroupKey kFixture5{FixOrGroupKey::kFixture, 5};
constexpr FixOrGroupKey kGroup7{FixOrGroupKey::kGroup, 7};

qint32 halves(qint16 low, qint16 high)
{
    return qint32(quint32(quint16(high)) << 16 | quint16(low));
}

TimelineEl randomContent()
{
    TimelineEl content;
    content.linkedRows = {kFixture5, kGroup7};
    content.value1 = 10;
    content.value2 = -20;
    content.value3 = 30;
    content.value4 = 40;
    content.value5 = 50;
    content.reference = 36;
    content.setPresetType(PresetVariant::Random);
    content.preset.setAuxiliaryNumber(5);
    auto *random = content.preset.parametersAs<RandomPayload>();
    random->colours.resize(2);
    random->colours[1].red = 77;
    random->steps = 4;
    random->fade = 250;
    random->seed = 9;
    return content;
}

TimelineEl withTargets(std::initializer_list<FixOrGroupKey> keys, qint32 type = PresetVariant::None)
{
    TimelineEl content;
    content.linkedRows = keys;
    content.setPresetType(type);
    return content;
}

void writeContent(OutStream &out, const TimelineEl &content)
{
    Archive::writeValue(out, content);
}
void readContent(InStream &in, TimelineEl &content)
{
    Archive::readValue(in, content);
}

} // namespace

// ---- Values -------------------------------------------------------------------

TEST(TimelineEl, DefaultsCopiesAndEquality)
{
    const TimelineEl empty;
    EXPECT_TRUE(empty.linkedRows.empty());
    EXPECT_EQ(empty.value1, 0);
    EXPECT_EQ(empty.value3, 0);
    EXPECT_EQ(empty.value4, 1);
    EXPECT_EQ(empty.value5, 1);
    EXPECT_EQ(empty.reference, -1);
    EXPECT_EQ(empty.preset.type(), PresetVariant::None);
    EXPECT_EQ(empty.preset.auxiliaryNumber(), -1);
    // Contents without a preset are never equal, though identical.
    EXPECT_FALSE(empty.equals(TimelineEl()));
    EXPECT_EQ(empty, TimelineEl());

    const TimelineEl original = randomContent();
    TimelineEl copy = original;
    EXPECT_TRUE(copy.equals(original));
    copy.preset.parametersAs<RandomPayload>()->colours[1].red = 1; // deep: the original keeps its colours
    copy.linkedRows.erase(kGroup7);
    EXPECT_EQ(original.preset.parametersAs<RandomPayload>()->colours[1].red, 77);
    EXPECT_EQ(original.linkedRows.size(), 2u);
    EXPECT_FALSE(copy.equals(original));

    // The auxiliary number takes no part in equals, but in identity.
    copy = original;
    copy.preset.setAuxiliaryNumber(6);
    EXPECT_TRUE(copy.equals(original));
    EXPECT_NE(copy, original);

    // A new preset type makes that type's defaults and clears the auxiliary
    // number; the same type keeps both.
    copy = original;
    copy.setPresetType(PresetVariant::Random);
    EXPECT_EQ(copy.preset.auxiliaryNumber(), 5);
    EXPECT_EQ(copy.preset.parametersAs<RandomPayload>()->fade, 250);
    copy.setPresetType(PresetVariant::Chase);
    EXPECT_EQ(copy.preset.auxiliaryNumber(), -1);
    ASSERT_NE(copy.preset.parametersAs<ChasePayload>(), nullptr);
    EXPECT_EQ(copy.preset.parametersAs<ChasePayload>()->fade, 0);
}

TEST(TimelineEl, MergeForSelectionAndApplyPartial)
{
    // Two-dimensional: value3's halves merge separately.
    TimelineEl a = withTargets({kFixture5}, PresetVariant::Rainbow2D);
    a.value1 = 1;
    a.value2 = 2;
    a.value3 = halves(90, 7);
    a.reference = 36;
    TimelineEl b = withTargets({kGroup7}, PresetVariant::Rainbow2D);
    b.value1 = 1;
    b.value2 = 3;
    b.value3 = halves(90, 8);
    b.reference = 37;

    TimelineEl common = a;
    common.mergeForSelection(b);
    EXPECT_EQ(common.linkedRows, (std::set<FixOrGroupKey>{kFixture5, kGroup7}));
    EXPECT_EQ(common.value1, 1);
    EXPECT_EQ(common.value2, -1);
    EXPECT_EQ(common.value3, halves(90, -1));
    EXPECT_EQ(common.reference, -1);
    EXPECT_EQ(common.preset.type(), PresetVariant::Rainbow2D);

    // Applying the common view copies only what is not mixed.
    TimelineEl c = withTargets({}, PresetVariant::Rainbow2D);
    c.value2 = 99;
    c.value3 = halves(10, 3);
    c.reference = 40;
    c.applyPartial(common);
    EXPECT_EQ(c.value1, 1);
    EXPECT_EQ(c.value2, 99);
    EXPECT_EQ(c.value3, halves(90, 3));
    EXPECT_EQ(c.reference, 40);
    EXPECT_TRUE(c.linkedRows.empty()) << "targets are not touched";

    // One-dimensional: value3 is one number.
    TimelineEl d = withTargets({}, PresetVariant::Random);
    d.value3 = halves(90, 7);
    TimelineEl e = withTargets({}, PresetVariant::Random);
    e.value3 = halves(90, 8);
    d.mergeForSelection(e);
    EXPECT_EQ(d.value3, -1);

    // Different types: the preset goes, nothing else changes.
    TimelineEl mixed = a;
    mixed.mergeForSelection(withTargets({kGroup7}, PresetVariant::Chase));
    EXPECT_EQ(mixed.preset.type(), PresetVariant::None);
    EXPECT_EQ(mixed.linkedRows, a.linkedRows);
    EXPECT_EQ(mixed.value2, 2);

    // An edit of another preset type changes nothing; one without a preset
    // copies its values and leaves the preset.
    TimelineEl target = randomContent();
    TimelineEl otherType = withTargets({}, PresetVariant::Chase);
    otherType.value1 = 555;
    target.applyPartial(otherType);
    EXPECT_EQ(target, randomContent());
    TimelineEl valuesOnly;
    valuesOnly.value1 = 555;
    valuesOnly.value2 = -1;
    valuesOnly.value3 = -1;
    valuesOnly.value4 = -1;
    valuesOnly.value5 = -1;
    target.applyPartial(valuesOnly);
    EXPECT_EQ(target.value1, 555);
    EXPECT_EQ(target.value2, -20);
    EXPECT_TRUE(target.preset.equals(randomContent().preset));
}

TEST(TimelineEl, DiffersForBuild)
{
    TimelineEl media = withTargets({}, PresetVariant::Media);
    TimelineEl other = media;
    other.preset.parametersAs<MediaPayload>()->direction = 1; // played, not built
    EXPECT_FALSE(media.differsForBuild(other));
    other.preset.parametersAs<MediaPayload>()->cropTop = 4;
    EXPECT_TRUE(media.differsForBuild(other));

    TimelineEl custom = withTargets({}, PresetVariant::Custom);
    other = custom;
    other.preset.parametersAs<CustomPayload>()->customPreset = 12; // the number alone
    EXPECT_FALSE(custom.differsForBuild(other));
    other.preset.parametersAs<CustomPayload>()->period = 500;
    EXPECT_TRUE(custom.differsForBuild(other));

    TimelineEl starfield = withTargets({}, PresetVariant::Starfield);
    other = starfield;
    other.preset.parametersAs<StarfieldPayload>()->opacity = 0.5f;
    EXPECT_TRUE(starfield.differsForBuild(other));

    // Not built into frames, or of different types: never.
    TimelineEl random = randomContent();
    other = random;
    other.preset.parametersAs<RandomPayload>()->fade = 1;
    EXPECT_FALSE(random.differsForBuild(other));
    EXPECT_FALSE(media.differsForBuild(starfield));
}

// ---- Preset types ------------------------------------------------------------

TEST(TimelineEl, CategoriesOfPresetTypes)
{
    const std::pair<qint64, int> cases[] = {
        {-1, 6}, {0, 0}, {15, 0}, {16, 6}, {99, 6}, {100, 2}, {200, 3}, {201, 1}, {205, 1},
        {206, 5}, {207, 1}, {219, 1}, {220, 6}, {299, 6}, {300, 4}, {303, 4}, {304, 6}, {0xFFFFFFFFLL, 6},
    };
    for (const auto &[type, category] : cases) {
        SCOPED_TRACE(type);
        EXPECT_EQ(TimelineEl::timelineElementCategory(quint32(type)), category);
    }
    EXPECT_FALSE(TimelineEl::isTwoDimensionalPreset(199));
    EXPECT_TRUE(TimelineEl::isTwoDimensionalPreset(200));
    EXPECT_TRUE(TimelineEl::isTwoDimensionalPreset(219));
    EXPECT_FALSE(TimelineEl::isTwoDimensionalPreset(220));
    EXPECT_FALSE(TimelineEl::isTwoDimensionalPreset(-1));
}

TEST(TimelineEl, PresetRowTypeTable)
{
    struct Case
    {
        qint32 preset, row;
        bool allowed;
    };
    const Case cases[] = {
        {212, 1, false}, {212, 4, true}, {211, 1, true}, {211, 4, true}, {6, 1, false},  {6, 4, true},
        {0, 1, true},    {1, 1, false},  {15, 1, true},  {15, 4, false}, {100, 2, true}, {100, 0, false},
        {206, 1, true},  {206, 4, false}, {217, 1, true}, {300, 3, true}, {303, 3, true}, {304, 3, false},
        {-1, 0, false},  {2, 9, false},  {2, -1, false}, {0x7FFFFFFF, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.preset) + " on " + std::to_string(c.row));
        EXPECT_EQ(TimelineEl::isPresetAllowedOnRow(c.preset, c.row), c.allowed);
    }

    BitVector rows = TimelineEl::rowTypesOfPreset(PresetVariant::Colour);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.count(), 3u);
    EXPECT_TRUE(rows.test(0) && rows.test(1) && rows.test(4));
    EXPECT_TRUE(TimelineEl::rowTypesOfPreset(16).empty());
    EXPECT_TRUE(TimelineEl::rowTypesOfPreset(-1).empty());

    // A registration sets both directions; numbers that would size the sets
    // beyond any preset or row type are ignored.
    TimelineEl::registerPresetRowType(77, 9);
    EXPECT_TRUE(TimelineEl::isPresetAllowedOnRow(77, 9));
    EXPECT_TRUE(TimelineEl::rowTypesOfPreset(77).test(9));
    TimelineEl::registerPresetRowType(0x7FFFFFFF, 0);
    TimelineEl::registerPresetRowType(-1, 0);
    TimelineEl::registerPresetRowType(3, 0x7FFFFFFF);
    EXPECT_FALSE(TimelineEl::isPresetAllowedOnRow(0x7FFFFFFF, 0));
    EXPECT_FALSE(TimelineEl::isPresetAllowedOnRow(-1, 0));
    EXPECT_TRUE(TimelineEl::rowTypesOfPreset(3).size() <= 5u);
}

// ---- What a content needs built --------------------------------------------

TEST(TimelineEl, NeedsBuildAndBuildSource)
{
    struct Case
    {
        const char *name;
        qint32 type;
        std::optional<FixOrGroupKey> target;
        bool needsBuild;
        std::pair<qint32, qint32> source;
    };
    const FixOrGroupKey matrix3{FixOrGroupKey::kPixelMatrix, 3};
    const FixOrGroupKey controller{TimelineEl::kControllerTarget, 2};
    const FixOrGroupKey contentTarget{TimelineEl::kContentTargetTarget, 2};
    const FixOrGroupKey audio{TimelineEl::kAudioOutputTarget, 40};
    const FixOrGroupKey kind20{20, 1};
    const Case cases[] = {
        {"recording without targets", PresetVariant::Recording, {}, true, {55, 8}},
        {"media on a pixel matrix", PresetVariant::Media, matrix3, true, {8, 3}},
        {"media on a controller", PresetVariant::Media, controller, false, {-1, -1}},
        {"media on a content target", PresetVariant::Media, contentTarget, false, {-1, -1}},
        {"media on an audio output", PresetVariant::Media, audio, false, {-1, -1}},
        {"media on kind 20", PresetVariant::Media, kind20, true, {8, -1}},
        {"media without targets", PresetVariant::Media, {}, false, {-1, -1}},
        {"starfield on an audio output", PresetVariant::Starfield, audio, true, {8, -1}},
        {"starfield on a content target", PresetVariant::Starfield, contentTarget, false, {-1, -1}},
        {"nebula on a pixel matrix", PresetVariant::Nebula, matrix3, true, {8, 3}},
        {"custom on a pixel matrix", PresetVariant::Custom, matrix3, true, {8, 3}},
        {"2D rainbow is played live", PresetVariant::Rainbow2D, matrix3, false, {-1, -1}},
        {"gradient is played live", PresetVariant::Gradient, matrix3, false, {-1, -1}},
        {"no preset", PresetVariant::None, matrix3, false, {-1, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TimelineEl content = withTargets({}, c.type);
        if (c.target)
            content.linkedRows.insert(*c.target);
        if (auto *recording = content.preset.parametersAs<RecordingPayload>())
            recording->recording = 8;
        EXPECT_EQ(content.needsBuild(), c.needsBuild);
        EXPECT_EQ(content.buildSource(), c.source);
    }
    EXPECT_EQ(withTargets({}, PresetVariant::Media).recordingNumber(), -1);
}

class TimelineElTargets : public ::testing::Test
{
protected:
    TimelineElTargets()
    {
        using Archive::ArrayInfo;
        static const std::array<ArrayInfo, 4> table{{
            {Group::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("groups"), 0},
            {Space::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("spaces"), 0},
            {Controller::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("controllers"), 0},
            {Archive::kNoArray, 0, QString(), 0},
        }};
        m_db = Archive::createDatabase(Archive::FormatInfo(), table);

        Group bound;
        bound.setSpaceContent(Group::SpaceContent(2, 11));
        add(bound, 6);
        add(Group(), 8);
        Space space;
        space.setPixelMatrix(12);
        add(space, 3);
        Controller video;
        video.setType(4);
        add(video, 4);
        Controller plain;
        plain.setType(1);
        add(plain, 9);
    }
    ~TimelineElTargets() override { Archive::closeDatabase(m_db); }

    template <class T>
    void add(const T &object, Archive::ObjectId id)
    {
        Archive::Transaction transaction(m_db);
        auto pointer = Archive::ObjectPtr<T>::make(object);
        Archive::createObject(T::kArrayId, id, pointer, m_db);
        transaction.commit();
    }

    Archive::DatabaseId m_db = Archive::kNoDatabase;
};

TEST_F(TimelineElTargets, SinglePixelMatrixTarget)
{
    const std::pair<std::vector<FixOrGroupKey>, qint32> cases[] = {
        {{FixOrGroupKey(FixOrGroupKey::kPixelMatrix, 9)}, 9},
        {{FixOrGroupKey(FixOrGroupKey::kGroup, 6)}, 11},
        {{FixOrGroupKey(FixOrGroupKey::kGroup, 8)}, -1},  // not bound to a space
        {{FixOrGroupKey(FixOrGroupKey::kGroup, 99)}, -1}, // missing
        {{FixOrGroupKey(TimelineEl::kSpaceTarget, 3)}, 12},
        {{FixOrGroupKey(TimelineEl::kSpaceTarget, 98)}, -1},
        {{FixOrGroupKey(FixOrGroupKey::kFixture, 9)}, -1},
        {{FixOrGroupKey(FixOrGroupKey::kPixelMatrix, 9), FixOrGroupKey(FixOrGroupKey::kPixelMatrix, 10)}, -1},
        {{}, -1},
    };
    for (const auto &[keys, expected] : cases) {
        SCOPED_TRACE(keys.empty() ? 0 : keys.front().value());
        TimelineEl content;
        content.linkedRows.insert(keys.begin(), keys.end());
        EXPECT_EQ(content.singlePixelMatrixTarget(m_db), expected);
    }
    // The build source of a built effect follows the same lookup.
    TimelineEl content = withTargets({FixOrGroupKey(TimelineEl::kSpaceTarget, 3)}, PresetVariant::PerlinNoise);
    EXPECT_EQ(content.buildSource(m_db), (std::pair<qint32, qint32>{8, 12}));
}

TEST_F(TimelineElTargets, HasControllerTarget)
{
    const FixOrGroupKey contentTarget{TimelineEl::kContentTargetTarget, 1};
    const FixOrGroupKey fixture{FixOrGroupKey::kFixture, 1};
    const std::pair<std::vector<FixOrGroupKey>, bool> cases[] = {
        {{contentTarget}, true},
        {{FixOrGroupKey(TimelineEl::kControllerTarget, 4)}, true},   // video controller
        {{FixOrGroupKey(TimelineEl::kControllerTarget, 9)}, false},  // another type
        {{FixOrGroupKey(TimelineEl::kControllerTarget, 77)}, false}, // missing
        {{fixture}, false},
        {{fixture, contentTarget}, true},
        {{}, false},
    };
    for (const auto &[keys, expected] : cases) {
        SCOPED_TRACE(keys.size());
        TimelineEl content;
        content.linkedRows.insert(keys.begin(), keys.end());
        EXPECT_EQ(content.hasControllerTarget(m_db), expected);
    }
}

// ---- Stored form -------------------------------------------------------------

TEST(TimelineEl, ByteArrayGoldenBytes)
{
    TimelineEl scene = withTargets({kFixture5, kGroup7}, PresetVariant::Scene);
    scene.value1 = 10;
    scene.value3 = halves(90, 1);
    scene.reference = 36;
    scene.preset.setAuxiliaryNumber(3);
    const QByteArray expected = QByteArray("0009" "00000002"              // set, 2 targets
                                           "007f" "0000000000050001"      // fixture 5
                                           "007f" "0000000000070003"      // group 7
                                           "0000000a" "00000000" "0001005a" // value1-3
                                           "00000001" "00000001"          // value4, value5
                                           "00000024"                     // reference 36
                                           "00000064" "0003");            // Scene, auxiliary 3; no record
    EXPECT_EQ(scene.toByteArray().toHex(), expected);
    EXPECT_EQ(TimelineEl::fromByteArray(QByteArray::fromHex(expected)), scene);

    const TimelineEl random = randomContent();
    const TimelineEl back = TimelineEl::fromByteArray(random.toByteArray());
    EXPECT_TRUE(back.equals(random));
    EXPECT_EQ(back, random);
}

TEST(TimelineEl, RoundTripsInBinaryAndText)
{
    TimelineEl twoD = withTargets({kFixture5, FixOrGroupKey::fixtureElement(3, 0x1234)}, PresetVariant::Wave2D);
    twoD.value3 = halves(359, -5);
    twoD.preset.setAuxiliaryNumber(2);
    twoD.preset.parametersAs<Wave2DPayload>()->pulseWidth = 50; // 0 reads back as 100
    for (const TimelineEl &content : {randomContent(), twoD, TimelineEl()}) {
        SCOPED_TRACE(content.preset.type());
        EXPECT_EQ(RecordFormRoundTrip::binary<TimelineEl>(content, writeContent, readContent), content);
        EXPECT_EQ(RecordFormRoundTrip::text<TimelineEl>(content, writeContent, readContent), content);
    }
}

TEST(TimelineEl, OlderFormsAtEveryGate)
{
    // A Colour content with a second-form fixture key (number in bytes 3-4
    // before 37), the old "no audio output" key, an angle of 100 (converted
    // before 439) with auxiliary angle 5, its colour in the legacy list up to
    // 350 and the auxiliary number from 352.
    const FixOrGroupKey oldSecondForm = FixOrGroupKey::fromValue(0x3412000007);
    const FixOrGroupKey noAudio{TimelineEl::kAudioOutputTarget, 65535};
    const quint16 versions[] = {36, 37, 61, 62, 99, 100, 102, 103, 198, 199, 350, 351, 352, 438, 439, 780};
    for (const quint16 v : versions) {
        SCOPED_TRACE(v);
        RGBData listColour;
        listColour.red = 200;
        RGBData directColour;
        directColour.red = 201;

        LegacyStreamBuilder old(v);
        old.begin(TimelineEl::kRecordTag);
        if (v < 100)
            old << qint32(PresetVariant::Colour);
        old.begin(StreamCode::Set) << quint32(3);
        for (const FixOrGroupKey &key : {kFixture5, oldSecondForm, noAudio})
        {
            old.begin(FixOrGroupKey::kRecordTag) << qint64(key.value());
            old.end(FixOrGroupKey::kRecordTag);
        }
        old.end(StreamCode::Set);
        old << qint32(1) << qint32(2) << halves(100, 5) << qint32(4) << qint32(5);
        if (v < 100) {
            old.begin(StreamCode::Vector) << quint32(1);
            old.with([&](OutStream &out) { listColour.save(out); });
            old.end(StreamCode::Vector);
        }
        if (v > 61)
            old << qint32(36);
        if (v >= 100)
            old << qint32(PresetVariant::Colour);
        if (v >= 100 && v < 351) {
            old.begin(StreamCode::Vector) << quint32(1);
            old.with([&](OutStream &out) { listColour.save(out); });
            old.end(StreamCode::Vector);
        }
        if (v >= 352)
            old << qint16(9);
        // The Colour record; its colour only from 351 on.
        if (v >= 351)
            old.with([&](OutStream &out) { directColour.save(out); });
        old << true << quint32(1500) << quint16(1) << quint16(2) << quint16(3) << quint32(4) << quint8(1)
            << quint16(6) << quint16(7);
        old.end(TimelineEl::kRecordTag);

        const TimelineEl content = old.loadRecord<TimelineEl>();
        std::set<FixOrGroupKey> targets{kFixture5};
        targets.insert(v < 37 ? FixOrGroupKey::fromValue(0x341207) : oldSecondForm);
        targets.insert(v < 199 ? FixOrGroupKey(TimelineEl::kAudioOutputTarget, 40) : noAudio);
        EXPECT_EQ(content.linkedRows, targets);
        EXPECT_EQ(content.value3, halves(v < 439 ? 350 : 100, 5));
        EXPECT_EQ(content.value5, 5);
        EXPECT_EQ(content.reference, v > 61 ? 36 : -1);
        EXPECT_EQ(content.preset.auxiliaryNumber(), v >= 352 ? 9 : -1);
        ASSERT_EQ(content.preset.type(), PresetVariant::Colour);
        const auto *colour = content.preset.parametersAs<ColourPayload>();
        EXPECT_EQ(colour->colour.red, v <= 350 ? 200 : 201);
        EXPECT_EQ(colour->period, 1500u);
        EXPECT_EQ(colour->repeat, 7);
    }
}

TEST(TimelineEl, OldRecordWithoutColourTypeBecomesColour)
{
    for (const quint16 v : {quint16(99), quint16(780)}) {
        SCOPED_TRACE(v);
        LegacyStreamBuilder old(v);
        old.begin(TimelineEl::kRecordTag);
        if (v < 100)
            old << qint32(0);
        old.begin(StreamCode::Set) << quint32(0);
        old.end(StreamCode::Set);
        old << qint32(0) << qint32(0) << qint32(90) << qint32(1) << qint32(1);
        if (v < 100) {
            old.begin(StreamCode::Vector) << quint32(0);
            old.end(StreamCode::Vector);
        }
        old << qint32(-1);
        if (v >= 100)
            old << qint32(0) << qint16(-1);
        old.end(TimelineEl::kRecordTag); // no record follows

        const TimelineEl content = old.loadRecord<TimelineEl>();
        ASSERT_EQ(content.preset.type(), PresetVariant::Colour);
        const auto *colour = content.preset.parametersAs<ColourPayload>();
        EXPECT_TRUE(colour->timed);
        EXPECT_EQ(colour->period, 1000u);
        EXPECT_EQ(colour->base, 128);
        EXPECT_EQ(colour->size, 128);
        EXPECT_EQ(colour->buddy, 1);
        EXPECT_EQ(colour->repeat, 1);
    }
}

TEST(TimelineEl, DamagedInputFailsTheRead)
{
    const QByteArray good = randomContent().toByteArray();
    QByteArray hugeCount = good;
    hugeCount.replace(2, 4, QByteArray::fromHex("7ffffff0"));
    QByteArray unknownType = withTargets({}, PresetVariant::Scene).toByteArray();
    unknownType.replace(unknownType.size() - 6, 4, QByteArray::fromHex("00000039")); // 57
    QByteArray wrongTag = good;
    wrongTag.replace(0, 2, QByteArray::fromHex("0006"));
    const std::pair<const char *, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"cut inside the record", good.left(good.size() - 3)},
        {"cut inside the targets", good.left(12)},
        {"target count beyond the limit", hugeCount},
        {"unknown preset type", unknownType},
        {"wrong element tag", wrongTag},
    };
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(TimelineEl::fromByteArray(bytes), std::runtime_error);
    }
}
