#include "components/lx_engine/programming/BackgroundFixups.h"

#include "components/lx_engine/programming/BackgroundElement.h"
#include "components/lx_engine/programming/FrameArray.h"
#include "components/lx_engine/programming/GuiFeatures.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/Timeline.h"
#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <map>
#include <set>
#include <vector>

namespace {

constexpr quint16 kCurrentVersion = 780;

BackgroundElement background(const QString &path, double scale)
{
    BackgroundElement element;
    element.setResource(QUuid::createUuid());
    element.setPath(path);
    element.setScale(scale);
    element.setPosition(QPointF(12.5, -3));
    element.setCrop(QRectF(1, 2, 30, 40));
    element.setFitMode(2);
    return element;
}

void expectSameBackground(const BackgroundElement &actual, const BackgroundElement &expected)
{
    EXPECT_EQ(actual.resource(), expected.resource());
    EXPECT_EQ(actual.path(), expected.path());
    EXPECT_EQ(actual.scale(), expected.scale());
    EXPECT_EQ(actual.position(), expected.position());
    EXPECT_EQ(actual.crop(), expected.crop());
    EXPECT_EQ(actual.fitMode(), expected.fitMode());
}

class BackgroundFixupsTest : public FixupTestDatabase
{
protected:
    quint32 layout(quint32 id, std::vector<qint32> backgrounds)
    {
        Layout l;
        LayoutProperties properties;
        properties.setBackgroundElements(std::move(backgrounds));
        l.setProperties(properties);
        return add(l, id);
    }
    std::vector<qint32> backgroundsOf(quint32 layoutId) const
    {
        return get<Layout>(layoutId)->properties().backgroundElements();
    }
    quint32 sequenceOf(Archive::ArrayId arrayId, quint32 id) const
    {
        return Archive::getObject(arrayId, id, m_db).sequenceNumber();
    }

    LegacyStreamedData m_legacy;
};

} // namespace

TEST_F(BackgroundFixupsTest, InlineLayoutBackgroundsBecomeElementsAppendedToTheirLayout)
{
    add(background(QStringLiteral("existing.png"), 1), 10);
    add(background(QStringLiteral("existing2.png"), 1), 11);
    layout(3, {10, 11});
    layout(4, {});
    const BackgroundElement forLayout3 = background(QStringLiteral("three.png"), 10);
    const BackgroundElement forLayout4 = background(QStringLiteral("four.png"), 2);
    const BackgroundElement forMissingLayout = background(QStringLiteral("gone.png"), 3);
    // Inserted out of order: the table is visited by key.
    m_legacy.legacyBackgrounds[{23, 4}] = forLayout4;
    m_legacy.legacyBackgrounds[{5, 1}] = background(QStringLiteral("ignored.png"), 4);
    m_legacy.legacyBackgrounds[{23, 9}] = forMissingLayout;
    m_legacy.legacyBackgrounds[{23, 3}] = forLayout3;

    inTransaction([&] { fixupBackgroundElements(kCurrentVersion, m_db, m_legacy); });

    // Three new elements, numbered in key order: layout 3's, layout 4's and
    // the one whose layout is gone (it stays, listed nowhere).
    ASSERT_EQ(count(BackgroundElement::kArrayId), 5u);
    const std::vector<qint32> three = backgroundsOf(3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0], 10);
    EXPECT_EQ(three[1], 11);
    const std::vector<qint32> four = backgroundsOf(4);
    ASSERT_EQ(four.size(), 1u);
    EXPECT_LT(three[2], four[0]);
    expectSameBackground(*get<BackgroundElement>(quint32(three[2])), forLayout3);
    expectSameBackground(*get<BackgroundElement>(quint32(four[0])), forLayout4);

    std::set<quint32> listed{10, 11, quint32(three[2]), quint32(four[0])};
    std::vector<quint32> unlisted;
    for (quint32 id = 0; id < Archive::arraySlotCount(BackgroundElement::kArrayId, m_db); ++id)
        if (get<BackgroundElement>(id) && !listed.contains(id))
            unlisted.push_back(id);
    ASSERT_EQ(unlisted.size(), 1u);
    EXPECT_GT(unlisted[0], quint32(four[0]));
    expectSameBackground(*get<BackgroundElement>(unlisted[0]), forMissingLayout);
}

// The project properties' inline background is listed in their default
// layout properties, after what they held; other objects of array 0 own
// none. Without project properties the element is still made, unlisted.
TEST_F(BackgroundFixupsTest, ProjectBackgroundIsAppendedToTheDefaultLayoutProperties)
{
    add(background(QStringLiteral("existing.png"), 1), 10);
    ProjectProperties project;
    LayoutProperties defaults;
    defaults.setBackgroundElements({10});
    project.setDefaultLayoutProperties(defaults);
    add(project, ProjectProperties::kObjectNumber);
    add(GuiFeatures(), GuiFeatures::kObjectId);
    const quint32 featuresSequence = sequenceOf(GuiFeatures::kArrayId, GuiFeatures::kObjectId);
    const BackgroundElement forProject = background(QStringLiteral("project.png"), 10);
    m_legacy.legacyBackgrounds[{ProjectProperties::kArrayId, ProjectProperties::kObjectNumber}] = forProject;
    m_legacy.legacyBackgrounds[{GuiFeatures::kArrayId, GuiFeatures::kObjectId}] =
        background(QStringLiteral("ignored.png"), 4);

    inTransaction([&] { fixupBackgroundElements(kCurrentVersion, m_db, m_legacy); });

    ASSERT_EQ(count(BackgroundElement::kArrayId), 2u);
    const std::vector<qint32> listed =
        get<ProjectProperties>(ProjectProperties::kObjectNumber)->defaultLayoutProperties().backgroundElements();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], 10);
    expectSameBackground(*get<BackgroundElement>(quint32(listed[1])), forProject);
    EXPECT_EQ(sequenceOf(GuiFeatures::kArrayId, GuiFeatures::kObjectId), featuresSequence);
}

TEST_F(BackgroundFixupsTest, ProjectBackgroundWithoutProjectPropertiesStaysUnlisted)
{
    m_legacy.legacyBackgrounds[{ProjectProperties::kArrayId, ProjectProperties::kObjectNumber}] =
        background(QStringLiteral("project.png"), 10);

    inTransaction([&] { fixupBackgroundElements(kCurrentVersion, m_db, m_legacy); });

    EXPECT_EQ(count(BackgroundElement::kArrayId), 1u);
    EXPECT_EQ(count(ProjectProperties::kArrayId), 0u) << "no project properties are made";
}

TEST_F(BackgroundFixupsTest, EmptyLegacyTableAndCurrentProjectChangeNothing)
{
    add(background(QStringLiteral("existing.png"), 1), 10);
    layout(3, {10});
    const quint32 layoutSequence = sequenceOf(Layout::kArrayId, 3);
    add(FrameArray(FrameArray::kPixelMatrixSource, 7), 2);
    const quint32 frameArraySequence = sequenceOf(FrameArray::kArrayId, 2);
    Timeline t;
    t.properties().length = 2000;
    Timeline::ChangeSet ignored;
    TimelineEl content;
    content.linkedRows = {FixOrGroupKey(TimelineEl::kPixelMatrixTarget, 5)};
    t.addElement(content, 0, 1000, 0, 0, -1, 2, ignored);
    add(t, 1);
    add(GuiFeatures(), GuiFeatures::kObjectId);
    const quint32 featuresSequence = sequenceOf(GuiFeatures::kArrayId, GuiFeatures::kObjectId);

    inTransaction([&] {
        fixupFrameArraySources(QStringLiteral("/nowhere"), kCurrentVersion, m_db);
        fixupGuiFeatures(kCurrentVersion, m_db, false, false);
        fixupBackgroundElements(kCurrentVersion, m_db, m_legacy);
    });

    EXPECT_EQ(count(BackgroundElement::kArrayId), 1u);
    EXPECT_EQ(sequenceOf(Layout::kArrayId, 3), layoutSequence);
    EXPECT_EQ(sequenceOf(FrameArray::kArrayId, 2), frameArraySequence);
    EXPECT_EQ(get<FrameArray>(2)->sourceObject(), 7);
    EXPECT_EQ(sequenceOf(GuiFeatures::kArrayId, GuiFeatures::kObjectId), featuresSequence);
}

TEST_F(BackgroundFixupsTest, FrameArraysOfSourcelessVersionsGetThePixelMatrixOfTheirElement)
{
    // Frame array 2: an element on pixel matrix 7 alone. Frame array 3: an
    // element with two targets (no single pixel matrix). Frame array 9 does
    // not exist; another element uses none.
    Timeline t;
    t.properties().length = 5000;
    Timeline::ChangeSet ignored;
    TimelineEl onMatrix;
    onMatrix.linkedRows = {FixOrGroupKey(TimelineEl::kPixelMatrixTarget, 7)};
    TimelineEl onTwo;
    onTwo.linkedRows = {FixOrGroupKey(TimelineEl::kPixelMatrixTarget, 7), FixOrGroupKey(FixOrGroupKey::kFixture, 1)};
    t.addElement(onMatrix, 0, 1000, 0, 0, -1, 2, ignored);
    t.addElement(onTwo, 1000, 2000, 0, 0, -1, 3, ignored);
    t.addElement(onMatrix, 2000, 3000, 0, 0, -1, 9, ignored);
    t.addElement(onMatrix, 3000, 4000, 0, 0, -1, -1, ignored);
    add(t, 1);

    const struct
    {
        quint16 version;
        bool sets;
    } rows[] = {{0, true},    {111, true},  {112, false}, {118, false}, {119, false},
                {120, true},  {122, true},  {124, true},  {125, false}, {kCurrentVersion, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        add(FrameArray(), 2);
        add(FrameArray(FrameArray::kDmxRecordingSource, 4), 3);
        inTransaction([&] { fixupFrameArraySources(QString(), row.version, m_db); });

        const auto matrix = get<FrameArray>(2);
        const auto two = get<FrameArray>(3);
        if (row.sets) {
            EXPECT_EQ(matrix->sourceArray(), FrameArray::kPixelMatrixSource);
            EXPECT_EQ(matrix->sourceObject(), 7);
            EXPECT_EQ(two->sourceArray(), FrameArray::kPixelMatrixSource);
            EXPECT_EQ(two->sourceObject(), -1);
        } else {
            EXPECT_EQ(matrix->sourceArray(), FrameArray::kNoSource);
            EXPECT_EQ(two->sourceArray(), FrameArray::kDmxRecordingSource);
            EXPECT_EQ(two->sourceObject(), 4);
        }
        EXPECT_EQ(count(FrameArray::kArrayId), 2u) << "a missing frame array is not made";

        inTransaction([&] {
            Archive::deleteObject(FrameArray::kArrayId, Archive::getObject(FrameArray::kArrayId, 2, m_db), m_db);
            Archive::deleteObject(FrameArray::kArrayId, Archive::getObject(FrameArray::kArrayId, 3, m_db), m_db);
        });
    }
}

TEST_F(BackgroundFixupsTest, GuiFeaturesFollowTheFlagsAndTheStoredVersion)
{
    using S = GuiFeatures::State;
    constexpr S Off = GuiFeatures::Disabled;
    constexpr S Auto = GuiFeatures::Auto;
    constexpr S On = GuiFeatures::Enabled;
    // Features 32, 34, 35, 37 and 49, before and after.
    using States = std::map<qint32, S>;
    const struct
    {
        const char *name;
        quint16 version;
        bool tridonic;
        bool additional;
        States before;
        States after;
    } rows[] = {
        {"current, no flags", kCurrentVersion, false, false, {{32, Off}, {34, Off}, {35, Off}, {37, Off}, {49, Off}},
         {{32, Off}, {34, Off}, {35, Off}, {37, Off}, {49, Off}}},
        {"Tridonic flag", kCurrentVersion, true, false, {{34, Off}, {35, Off}}, {{34, On}, {35, Off}}},
        {"additional targets flag", kCurrentVersion, false, true, {{34, Auto}, {35, Off}}, {{34, Auto}, {35, On}}},
        {"both flags", kCurrentVersion, true, true, {{34, Off}, {35, Auto}}, {{34, On}, {35, On}}},
        {"189, audio off", 189, false, false, {{32, Off}, {37, Off}, {49, Off}}, {{32, Auto}, {37, Auto}, {49, On}}},
        {"189, audio on", 189, false, false, {{32, On}, {37, Off}, {49, Off}}, {{32, On}, {37, Auto}, {49, On}}},
        {"190, audio off", 190, false, false, {{32, Off}, {37, Off}, {49, Off}}, {{32, Off}, {37, Auto}, {49, On}}},
        {"258", 258, false, false, {{32, Off}, {37, Off}, {49, Off}}, {{32, Off}, {37, Auto}, {49, On}}},
        {"258, Remote Site on", 258, false, false, {{37, On}, {49, On}}, {{37, Auto}, {49, On}}},
        {"259", 259, false, false, {{37, Off}, {49, Off}}, {{37, Off}, {49, On}}},
        {"604, WUK off", 604, false, false, {{37, Off}, {49, Off}}, {{37, Off}, {49, On}}},
        {"605, WUK off", 605, false, false, {{37, Off}, {49, Off}}, {{37, Off}, {49, Off}}},
        {"oldest, all", 0, true, true, {{32, Off}, {34, Off}, {35, Off}, {37, On}, {49, Off}},
         {{32, Auto}, {34, On}, {35, On}, {37, Auto}, {49, On}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        GuiFeatures features;
        for (const auto &[feature, state] : row.before)
            features.setState(feature, state);
        inTransaction([&] {
            Archive::ObjectId id = GuiFeatures::kObjectId;
            if (Archive::getObjectInContext(GuiFeatures::kArrayId, id, m_db))
                Archive::deleteObject(GuiFeatures::kArrayId, Archive::getObject(GuiFeatures::kArrayId, id, m_db), m_db);
        });
        add(features, GuiFeatures::kObjectId);
        const quint32 sequence = sequenceOf(GuiFeatures::kArrayId, GuiFeatures::kObjectId);

        inTransaction([&] { fixupGuiFeatures(row.version, m_db, row.tridonic, row.additional); });

        const auto fixed = get<GuiFeatures>(GuiFeatures::kObjectId);
        for (const auto &[feature, state] : row.after) {
            SCOPED_TRACE(feature);
            EXPECT_EQ(fixed->state(feature), state);
        }
        // Features the row does not name keep their state.
        for (qint32 feature = 0; feature < GuiFeatures::kFeatureCount; ++feature)
            if (!row.after.contains(feature))
                EXPECT_EQ(fixed->state(feature), features.state(feature)) << feature;
        if (fixed->states() == features.states())
            EXPECT_EQ(sequenceOf(GuiFeatures::kArrayId, GuiFeatures::kObjectId), sequence) << "edited without a change";
    }
}

TEST_F(BackgroundFixupsTest, ProjectWithoutGuiFeaturesIsLeftAlone)
{
    inTransaction([&] { fixupGuiFeatures(0, m_db, true, true); });
    EXPECT_EQ(count(GuiFeatures::kArrayId), 0u);
}
