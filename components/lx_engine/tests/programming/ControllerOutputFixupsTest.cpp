#include "components/lx_engine/programming/ControllerOutputFixups.h"

#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/Composition.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/PixtureContainer.h"
#include "components/lx_engine/programming/Timeline.h"
#include "zephon_core/archive/ArrayIterator.h"

#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr quint16 kCurrentVersion = 780;

PatchRecord range(quint32 target, quint16 first, quint16 count)
{
    PatchRecord record;
    record.target = target;
    record.patchPoint = 0;
    record.firstChannel = first;
    record.channelCount = count;
    return record;
}

XevPatchRecord xevRange(quint32 target, quint16 first, quint16 count)
{
    XevPatchRecord record;
    record.target = target;
    record.patchPoint = 0;
    record.firstChannel = first;
    record.channelCount = count;
    return record;
}

// (first, count) of each range, in set order.
template <class Set>
std::vector<std::pair<int, int>> spans(const Set &set)
{
    std::vector<std::pair<int, int>> result;
    for (const auto &record : set)
        result.emplace_back(record.firstChannel, record.channelCount);
    return result;
}

Universe universeOf(quint16 kind, const std::vector<PatchRecord> &patch, const std::vector<XevPatchRecord> &xev = {})
{
    UniverseAddress address;
    address.kind = kind;
    Universe universe(1, address);
    for (const PatchRecord &record : patch)
        universe.addPatchRecord(record);
    for (const XevPatchRecord &record : xev)
        universe.addXevPatchRecord(record);
    return universe;
}

Controller controllerOf(quint8 type, qint32 layout)
{
    Controller controller;
    controller.setType(type);
    controller.setVideoLayoutId(layout);
    return controller;
}

class ControllerOutputFixupsTest : public FixupTestDatabase
{
protected:
    LegacyStreamedData m_legacy;
};

// ---- Universe patch -----------------------------------------------------------

TEST_F(ControllerOutputFixupsTest, UniverseRangesStayInsideTheUniverseAndApart)
{
    using Spans = std::vector<std::pair<int, int>>;
    struct Case
    {
        const char *name;
        quint16 kind;
        std::vector<PatchRecord> patch;
        std::vector<XevPatchRecord> xev;
        Spans keptPatch;
        Spans keptXev;
    };
    const std::vector<Case> cases = {
        {"overlap and past channel 511", UniverseKind::Dmx,
         {range(1, 0, 10), range(2, 5, 10), range(3, 505, 10)}, {}, {{0, 10}}, {}},
        // A removed range marks nothing, so the range after it stays.
        {"no cascade after an overlap", UniverseKind::Dmx,
         {range(1, 0, 10), range(2, 5, 10), range(3, 12, 5)}, {}, {{0, 10}, {12, 5}}, {}},
        {"no cascade after a range past the end", UniverseKind::Dmx,
         {range(1, 505, 10), range(2, 506, 3)}, {}, {{506, 3}}, {}},
        {"last channel exactly", UniverseKind::Dmx, {range(1, 510, 2), range(2, 511, 1)}, {}, {{510, 2}}, {}},
        {"DALI capacity 64", UniverseKind::Dali, {range(1, 0, 1), range(2, 63, 1), range(3, 64, 1)}, {},
         {{0, 1}, {63, 1}}, {}},
        {"second set against the first", UniverseKind::Dmx, {range(1, 0, 10)},
         {xevRange(1, 8, 4), xevRange(2, 20, 4), xevRange(3, 22, 4), xevRange(4, 511, 2)}, {{0, 10}},
         {{20, 4}}},
        // A patch range that is removed leaves its channels to the second set.
        {"second set after a removed range", UniverseKind::Dmx, {range(1, 0, 10), range(2, 5, 10)},
         {xevRange(1, 12, 2)}, {{0, 10}}, {{12, 2}}},
        {"hostile extents", UniverseKind::Dmx, {range(1, 65535, 65535), range(2, 0, 65535), range(3, 100, 0)},
         {xevRange(1, 65000, 1000)}, {{100, 0}}, {}},
    };
    quint32 id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        add(universeOf(c.kind, c.patch, c.xev), id);
        inTransaction([&] { fixupUniversePatch(kCurrentVersion, m_db, m_legacy); });
        EXPECT_EQ(spans(get<Universe>(id)->patch()), c.keptPatch);
        EXPECT_EQ(spans(get<Universe>(id)->xevPatch()), c.keptXev);
        ++id;
    }
}

TEST_F(ControllerOutputFixupsTest, DaliRangesTakeOneChannelInTheVersionsThatStoredThemWide)
{
    struct Case
    {
        quint16 version;
        int count;
    };
    for (const Case c : {Case{389, 1}, Case{390, 4}, Case{399, 4}, Case{400, 1}, Case{401, 1}, Case{402, 4}}) {
        SCOPED_TRACE(c.version);
        const quint32 dali = add(universeOf(UniverseKind::Dali, {range(1, 2, 4)}));
        const quint32 dmx = add(universeOf(UniverseKind::Dmx, {range(1, 2, 4)}));
        inTransaction([&] { fixupUniversePatch(c.version, m_db, m_legacy); });
        EXPECT_EQ(spans(get<Universe>(dali)->patch()), (std::vector<std::pair<int, int>>{{2, c.count}}));
        EXPECT_EQ(spans(get<Universe>(dmx)->patch()), (std::vector<std::pair<int, int>>{{2, 4}}));
    }
}

TEST_F(ControllerOutputFixupsTest, NarrowedDaliRangesAreCheckedAsNarrowed)
{
    // Wide, the second range overlaps the first; narrowed it does not.
    const quint32 dali = add(universeOf(UniverseKind::Dali, {range(1, 0, 4), range(2, 1, 4)}));
    inTransaction([&] { fixupUniversePatch(389, m_db, m_legacy); });
    EXPECT_EQ(spans(get<Universe>(dali)->patch()), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}}));
}

TEST_F(ControllerOutputFixupsTest, ElementPatchesMoveIntoTheirUniversesBeforeVersion362)
{
    auto fill = [](LegacyStreamedData &legacy, quint32 universe) {
        legacy.elementPatches[7] = {{universe, 3, 0, 10}, {99, 3, 0, 1}, {0xFFFFFFFF, 3, 0, 1}};
        // A later element overlapping the first loses its range.
        legacy.elementPatches[8] = {{universe, 0, 5, 10}, {universe, 1, 20, 2}};
    };
    for (const quint16 version : {quint16(361), quint16(362)}) {
        SCOPED_TRACE(version);
        LegacyStreamedData legacy;
        const quint32 universe = add(universeOf(UniverseKind::Dmx, {}));
        fill(legacy, universe);
        inTransaction([&] { fixupUniversePatch(version, m_db, legacy); });
        const Universe::PatchSet &patch = get<Universe>(universe)->patch();
        if (version == 361) {
            ASSERT_EQ(patch.size(), 2u);
            EXPECT_EQ(*patch.begin(), (PatchRecord{7, 3, 0, 10}));
            EXPECT_EQ(*std::next(patch.begin()), (PatchRecord{8, 1, 20, 2}));
        } else {
            EXPECT_TRUE(patch.empty());
        }
    }
}

TEST_F(ControllerOutputFixupsTest, SoundUniversesAreNotEdited)
{
    const quint32 universe = add(universeOf(UniverseKind::Dmx, {range(1, 0, 10)}, {xevRange(1, 10, 2)}));
    inTransaction([&] {
        fixupUniversePatch(kCurrentVersion, m_db, m_legacy);
        // Nothing pending for the universe: the context shows the committed object.
        EXPECT_EQ(Archive::getObjectInContext<Universe>(universe, m_db).get(), get<Universe>(universe).get());
    });
}

// ---- Pixture containers -------------------------------------------------------

TEST_F(ControllerOutputFixupsTest, ContainersTakeTheCapacityOfTheirVideoController)
{
    add(controllerOf(5, 3));
    add(controllerOf(4, 5));
    add(controllerOf(1, -1));
    for (const quint32 layout : {3u, 4u, 5u})
        add(PixtureContainer(), layout);

    // Version 72 first: it leaves the containers as loaded, for 71 to act on.
    for (const quint16 version : {quint16(72), quint16(71)}) {
        SCOPED_TRACE(version);
        inTransaction([&] { fixupPixtureContainers(version, m_db, m_legacy); });
        const bool acts = version == 71;
        EXPECT_EQ(get<PixtureContainer>(3)->capacity(), acts ? 512000 : 0);
        EXPECT_EQ(get<PixtureContainer>(4)->capacity(), acts ? 256000 : 0);
        EXPECT_EQ(get<PixtureContainer>(5)->capacity(), acts ? 256000 : 0);
    }
}

TEST_F(ControllerOutputFixupsTest, ParkedPixturesMoveIntoTheirSlots)
{
    FixtureModel model;
    for (int i = 0; i < 3; ++i)
        model.addElement(FixtureModelElement());
    const quint32 modelNumber = add(model);

    struct Case
    {
        quint16 version;
        quint32 numberAtSlot2; // the number the record at slot 2 ends with
    };
    for (const Case c : {Case{67, 3}, Case{68, 40}, Case{71, 40}}) {
        SCOPED_TRACE(c.version);
        const quint32 container = add(PixtureContainer());
        LegacyStreamedData legacy;
        std::vector<Pixture> records(6);
        records[2].setFixtureModel(qint16(modelNumber));
        records[2].setNumber(40);
        records[2].setMaxIntensity(128);
        records[4].setNumber(41); // no model: not stored
        records[5].setFixtureModel(999); // a model that is missing counts no elements
        legacy.legacyPixtures[container] = records;
        inTransaction([&] { fixupPixtureContainers(c.version, m_db, legacy); });

        const auto result = get<PixtureContainer>(container);
        EXPECT_EQ(result->slots().count(), 2u);
        EXPECT_EQ(result->elementTotal(), 3);
        ASSERT_TRUE(result->slots().isUsed(2));
        EXPECT_FALSE(result->slots().isUsed(4));
        EXPECT_TRUE(result->slots().isUsed(5));
        EXPECT_EQ(result->slots().at(2).number(), c.numberAtSlot2);
        EXPECT_EQ(result->slots().at(2).maxIntensity(), 128);
    }
}

// ---- Video controller compositions ------------------------------------------------

TEST_F(ControllerOutputFixupsTest, OlderVideoControllersGetAComposition)
{
    Layout large;
    LayoutProperties properties;
    properties.setSize(QSize(3840, 2160));
    large.setProperties(properties);
    add(large, 3);
    Layout small;
    properties.setSize(QSize(800, 2000));
    small.setProperties(properties);
    add(small, 4);

    const quint32 first = add(controllerOf(4, 3));
    const quint32 unplanned = add(controllerOf(4, -1));
    const quint32 narrow = add(controllerOf(4, 4));
    const quint32 missingLayout = add(controllerOf(4, 9));
    const quint32 other = add(controllerOf(5, 3));

    Timeline timeline;
    timeline.setLength(10000);
    Timeline::ChangeSet changes;
    TimelineEl content;
    content.linkedRows.insert(FixOrGroupKey(TimelineEl::kControllerTarget, quint16(first)));
    const qint32 onController = timeline.addElement(content, 0, 1000, 0, 0, -1, -1, changes);
    content.linkedRows = {FixOrGroupKey(TimelineEl::kControllerTarget, quint16(other))};
    const qint32 onOther = timeline.addElement(content, 0, 1000, 0, 0, -1, -1, changes);
    const quint32 timelineNumber = add(timeline);

    // Version 82 leaves the project as loaded.
    inTransaction([&] { fixupVideoControllerCompositions(82, m_db); });
    EXPECT_EQ(count(Composition::kArrayId), 0u);
    EXPECT_EQ(get<Timeline>(timelineNumber)->element(onController).reference, -1);

    inTransaction([&] { fixupVideoControllerCompositions(81, m_db); });
    std::map<qint32, std::pair<quint32, QSize>> made; // controller -> (composition, size)
    Archive::ArrayIterator<Composition> compositions = Archive::arrayIterator(Composition::kArrayId, m_db);
    while (compositions.next()) {
        const ContentTarget *target = compositions->contentTarget(0);
        ASSERT_NE(target, nullptr);
        ASSERT_EQ(compositions->instanceCount(), 1);
        EXPECT_EQ(target->instance(0)->position, QPointF(0, 0));
        made[compositions->controller()] = {compositions.current()->objectId(), target->size};
    }
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(made.at(qint32(first)).second, QSize(1920, 1080));
    EXPECT_EQ(made.at(qint32(unplanned)).second, QSize(1920, 1080));
    EXPECT_EQ(made.at(qint32(narrow)).second, QSize(800, 1080));
    EXPECT_EQ(made.at(qint32(missingLayout)).second, QSize(1920, 1080));

    const auto remapped = get<Timeline>(timelineNumber);
    EXPECT_EQ(remapped->element(onController).reference, qint32(made.at(qint32(first)).first));
    EXPECT_EQ(remapped->element(onOther).reference, -1);
}

} // namespace
