// The load fix-up of the saved view states: the split of the legacy view
// state, the pruning of selections and per-object entries, and the unit and
// filter repairs, each at the edges of its version gate.

#include "components/lx_engine/programming/ColourDataState.h"
#include "components/lx_engine/programming/DaliViewState.h"
#include "components/lx_engine/programming/ExportWizardState.h"
#include "components/lx_engine/programming/InterfaceManagerState.h"
#include "components/lx_engine/programming/LayoutManagerState.h"
#include "components/lx_engine/programming/PixelMatrixViewState.h"
#include "components/lx_engine/programming/PlanItemMaskState.h"
#include "components/lx_engine/programming/ReportWidgetState.h"
#include "components/lx_engine/programming/TimelineViewState.h"
#include "components/lx_engine/programming/TriggerViewState.h"
#include "components/lx_engine/programming/UserInterfaceState.h"
#include "components/lx_engine/programming/ViewStateFixups.h"
#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <gtest/gtest.h>

namespace {

constexpr quint32 kNone = 0xFFFFFFFFu;
constexpr quint16 kCurrentVersion = 780;
using Tabs = std::vector<quint32>;

// Arrays the view states name.
constexpr Archive::ArrayId kPixelMatrices = 8;
constexpr Archive::ArrayId kDaliInterfaces = 12;
constexpr Archive::ArrayId kTimelines = 14;
constexpr Archive::ArrayId kInterfaces = 22;
constexpr Archive::ArrayId kLayouts = 23;
constexpr Archive::ArrayId kTriggerScripts = 29;

// The trigger editor's defaults as the application fills them.
void editorDefaults(std::vector<qint32> &columns)
{
    columns.resize(6);
    columns[1] = 310;
    for (int i = 2; i <= 5; ++i)
        columns[size_t(i)] = 200;
}

class ViewStateFixups : public FixupTestDatabase
{
protected:
    // Puts a stand-in object at `id` of `arrayId`: the fix-up only asks
    // whether the number names an object.
    void addTarget(Archive::ArrayId arrayId, Archive::ObjectId id)
    {
        inTransaction([&] {
            auto object = Archive::ObjectPtr<PlanItemMaskState>::make();
            Archive::createObject(arrayId, id, object, m_db);
        });
    }

    void run(quint16 version, const VideoLayoutSet &videoLayouts = {},
             const TriggerColumnDefaults &defaults = editorDefaults)
    {
        inTransaction([&] { fixupViewStates(version, m_db, videoLayouts, defaults); });
    }

    template <class T>
    T state(Archive::ObjectId id)
    {
        const auto object = get<T>(id);
        EXPECT_TRUE(object);
        return object ? T(*object) : T();
    }
};

} // namespace

struct SelectionCase
{
    const char *what;
    std::vector<Archive::ObjectId> present;
    Tabs expectedTabs;
    quint32 expectedCurrent;
};

class ViewStateSelections : public ViewStateFixups, public ::testing::WithParamInterface<SelectionCase>
{
};

TEST_P(ViewStateSelections, TimelineSelectionLosesDeletedTimelines)
{
    const SelectionCase &c = GetParam();
    for (const Archive::ObjectId number : c.present)
        addTarget(kTimelines, number);
    TimelineViewState timelines;
    timelines.setTabBar({3, 4}, 4);
    timelines.setTimelineWindow(3, {0, 10});
    timelines.setTimelineWindow(4, {0, 20});
    add(timelines, 8);

    run(kCurrentVersion);

    const auto result = state<TimelineViewState>(8);
    EXPECT_EQ(result.tabs(), c.expectedTabs);
    EXPECT_EQ(result.currentTab(), c.expectedCurrent);
    EXPECT_EQ(result.timelineWindows().size(), c.present.size());
    for (const Archive::ObjectId number : c.present)
        EXPECT_TRUE(result.timelineWindow(number).has_value());
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewStateSelections,
                         ::testing::Values(SelectionCase{"current deleted", {3}, {3}, 3},
                                           SelectionCase{"both deleted", {}, {}, kNone},
                                           SelectionCase{"none deleted", {3, 4}, {3, 4}, 4},
                                           SelectionCase{"other deleted", {4}, {4}, 4}),
                         [](const ::testing::TestParamInfo<SelectionCase> &info) {
                             return "case" + std::to_string(info.index);
                         });

TEST_F(ViewStateFixups, EachSelectionIsPrunedAgainstItsOwnArray)
{
    // Object 1 exists in every array; object 2 only in an unrelated one, and
    // a current tab of "none" with tabs left becomes the first of them.
    for (const Archive::ArrayId array : {kPixelMatrices, kDaliInterfaces, kInterfaces, kLayouts, kTriggerScripts})
        addTarget(array, 1);
    addTarget(40, 2);

    LayoutManagerState layouts;
    layouts.setTabBar({1, 2}, 2);
    layouts.setPlanZoom(1, 50);
    layouts.setPlanZoom(2, 60);
    add(layouts, 2);
    InterfaceManagerState interfaces;
    interfaces.setTabBar({2, 1}, kNone);
    add(interfaces, 3);
    PixelMatrixViewState matrices;
    matrices.setTabBar({1, 2, 1}, 1);
    matrices.setPlanZoom(2, 70);
    add(matrices, 6);
    DaliViewState dali;
    dali.setTabBar({2}, 2);
    add(dali, 7);
    TriggerViewState triggers;
    triggers.setTabBar({1, 2}, 1);
    triggers.columnWidths() = {1};
    add(triggers, 9);

    run(kCurrentVersion);

    EXPECT_EQ(state<LayoutManagerState>(2).tabs(), Tabs{1});
    EXPECT_EQ(state<LayoutManagerState>(2).currentTab(), 1u);
    EXPECT_EQ(state<LayoutManagerState>(2).planTransforms().size(), 1u);
    EXPECT_EQ(state<InterfaceManagerState>(3).tabs(), Tabs{1});
    EXPECT_EQ(state<InterfaceManagerState>(3).currentTab(), 1u);
    EXPECT_EQ(state<PixelMatrixViewState>(6).tabs(), (Tabs{1, 1}));
    EXPECT_TRUE(state<PixelMatrixViewState>(6).planTransforms().empty());
    EXPECT_EQ(state<DaliViewState>(7).tabs(), Tabs{});
    EXPECT_EQ(state<DaliViewState>(7).currentTab(), kNone);
    EXPECT_EQ(state<TriggerViewState>(9).tabs(), Tabs{1});
    EXPECT_EQ(state<TriggerViewState>(9).columnWidths(), std::vector<qint32>{1});
}

TEST_F(ViewStateFixups, NothingToRepairEditsNothing)
{
    addTarget(kLayouts, 1);
    LayoutManagerState layouts;
    layouts.setTabBar({1}, 1);
    layouts.setPlanCentre(1, {3, 4});
    add(layouts, 2);
    TriggerViewState triggers;
    triggers.columnWidths() = {5, 6};
    add(triggers, 9);
    TimelineViewState timelines;
    timelines.setPresetFilters({5});
    add(timelines, 8);
    const auto *layoutsBefore = get<LayoutManagerState>(2).get();
    const auto *triggersBefore = get<TriggerViewState>(9).get();
    const auto *timelinesBefore = get<TimelineViewState>(8).get();

    run(kCurrentVersion);
    run(kCurrentVersion);

    // The committed objects are the very same: no edit was made.
    EXPECT_EQ(get<LayoutManagerState>(2).get(), layoutsBefore);
    EXPECT_EQ(get<TriggerViewState>(9).get(), triggersBefore);
    EXPECT_EQ(get<TimelineViewState>(8).get(), timelinesBefore);
}

TEST_F(ViewStateFixups, MissingStatesAreLeftMissingAfterTheLegacyVersions)
{
    run(kCurrentVersion);
    for (Archive::ObjectId id = 0; id < 16; ++id)
        EXPECT_FALSE(Archive::getObject(35, id, m_db)) << id;
}

namespace {

struct GateCase
{
    quint16 version;
    bool legacySplit;
    bool scaled;
    bool filterDropped;
    bool switchersCleared;
};

class ViewStateGates : public ViewStateFixups, public ::testing::WithParamInterface<GateCase>
{
protected:
    // A project in the old form: layouts 1 (a plan) and 2 (a video
    // controller's canvas), one timeline, the legacy view state holding the
    // same layout views as the layout manager state.
    void buildProject()
    {
        addTarget(kLayouts, 1);
        addTarget(kLayouts, 2);
        addTarget(kTimelines, 0);

        const LayoutManagerState::PlanTransforms views{{1, PlanTransformData(100, QPointF(3, -4), false)},
                                                       {2, PlanTransformData(100, QPointF(5, 6), false)}};
        LayoutManagerState layouts;
        layouts.setTabBar({1, 2}, 1);
        layouts.planTransforms() = views;
        add(layouts, 2);

        TimelineViewState timelines;
        timelines.setTabBar({0}, 0);
        timelines.setPresetFilters({1, 5, 2, 5});
        add(timelines, 8);

        InterfaceManagerState interfaces;
        interfaces.newInterfaceSettings().pageSwitcherIds() = {3};
        add(interfaces, 3);

        add(TriggerViewState(), 9);

        UserInterfaceState legacy;
        legacy.setLayoutTabs({{1, 2}, 1});
        legacy.setLayoutTransforms(views);
        legacy.setTimelineTabs({{0}, 0});
        legacy.setTriggerColumnWidths({11, 12, 13, 14, 15, 16});
        add(legacy, UserInterfaceState::kObjectId);
    }
};

} // namespace

TEST_P(ViewStateGates, RepairsFollowTheStoredVersion)
{
    const GateCase &c = GetParam();
    buildProject();
    VideoLayoutSet video;
    video.set(2);

    run(c.version, video);

    EXPECT_EQ(bool(get<UserInterfaceState>(UserInterfaceState::kObjectId)), !c.legacySplit);

    const auto layouts = state<LayoutManagerState>(2);
    EXPECT_EQ(layouts.tabs(), (Tabs{1, 2}));
    const PlanTransformData plan = layouts.planTransform(1).value_or(PlanTransformData());
    EXPECT_EQ(plan.centre(), c.scaled ? QPointF(30, -40) : QPointF(3, -4));
    EXPECT_EQ(plan.isValid(), c.scaled);
    EXPECT_EQ(layouts.planTransform(2), PlanTransformData(100, QPointF(5, 6), false)); // the canvas

    const std::vector<quint16> expectedFilters =
        c.filterDropped ? std::vector<quint16>{1, 2} : std::vector<quint16>{1, 5, 2, 5};
    EXPECT_EQ(state<TimelineViewState>(8).storedPresetFilters(), expectedFilters);
    EXPECT_EQ(state<InterfaceManagerState>(3).newInterfaceSettings().pageSwitcherIds().empty(), c.switchersCleared);

    // The empty trigger column list gets the editor's defaults; the legacy
    // widths go to columns 1 to 5 when the legacy state is split.
    const std::vector<qint32> expectedColumns =
        c.legacySplit ? std::vector<qint32>{0, 11, 12, 13, 14, 15} : std::vector<qint32>{0, 310, 200, 200, 200, 200};
    EXPECT_EQ(state<TriggerViewState>(9).columnWidths(), expectedColumns);
}

INSTANTIATE_TEST_SUITE_P(Gates, ViewStateGates,
                         ::testing::Values(GateCase{66, true, true, true, true},
                                           GateCase{67, false, true, true, true},
                                           GateCase{199, false, true, true, true},
                                           GateCase{200, false, true, false, true},
                                           GateCase{267, false, true, false, true},
                                           GateCase{268, false, true, false, false},
                                           GateCase{299, false, true, false, false},
                                           GateCase{300, false, false, false, false},
                                           GateCase{kCurrentVersion, false, false, false, false}),
                         [](const ::testing::TestParamInfo<GateCase> &info) {
                             return "v" + std::to_string(info.param.version);
                         });

TEST_F(ViewStateFixups, LegacyStateIsSplitIntoTheViewStates)
{
    for (const Archive::ObjectId id : {1u, 2u})
        addTarget(kLayouts, id);
    addTarget(kDaliInterfaces, 0);
    addTarget(kPixelMatrices, 3);
    addTarget(kTimelines, 4);
    addTarget(kInterfaces, 5);
    addTarget(kTriggerScripts, 6);

    // Only the trigger view state exists beforehand; the others are created.
    TriggerViewState triggers;
    triggers.setTabBar({99}, 99);
    add(triggers, 9);

    UserInterfaceState legacy;
    legacy.setSwatchColours({0xFF010203u});
    legacy.setPaletteColours({0xFF040506u, 0xFF070809u});
    legacy.setLayoutTabs({{1, 2}, 2});
    legacy.setLayoutTransforms({{1, PlanTransformData(40, QPointF(1, 1), true)}});
    legacy.setDaliTabs({{0}, 0});
    legacy.setPixelMatrixTabs({{3}, 3});
    legacy.setPixelMatrixTransforms({{3, PlanTransformData(60, QPointF(2, 2), true)}});
    legacy.setTimelineTabs({{4}, 4});
    legacy.setTimelineTransforms({{4, TimelineTransformData(10, 20)}});
    legacy.setInterfaceTabs({{5}, 5});
    legacy.setTriggerColumnWidths({21, 22, 23, 24});
    legacy.setTriggerTabs({{6}, 6});
    legacy.setReportStates({{{1, {80, 10000}}}});
    legacy.setExportSelections({{2, {QStringLiteral("Name")}}});
    add(legacy, UserInterfaceState::kObjectId);

    run(66);

    EXPECT_FALSE(get<UserInterfaceState>(UserInterfaceState::kObjectId));
    EXPECT_EQ(state<ColourDataState>(0).swatchColours(), std::vector<quint32>{0xFF010203u});
    EXPECT_EQ(state<ColourDataState>(0).paletteColours(), (std::vector<quint32>{0xFF040506u, 0xFF070809u}));
    const auto layouts = state<LayoutManagerState>(2);
    EXPECT_EQ(layouts.tabs(), (Tabs{1, 2}));
    EXPECT_EQ(layouts.currentTab(), 2u);
    // Carried over, then repaired as every view of a project below 300.
    EXPECT_EQ(layouts.planTransform(1), PlanTransformData(40, QPointF(10, 10), true));
    EXPECT_EQ(state<DaliViewState>(7).tabs(), Tabs{0});
    EXPECT_EQ(state<PixelMatrixViewState>(6).currentTab(), 3u);
    EXPECT_EQ(state<PixelMatrixViewState>(6).planTransform(3), PlanTransformData(60, QPointF(2, 2), true));
    EXPECT_EQ(state<TimelineViewState>(8).timelineWindow(4), TimelineTransformData(10, 20));
    EXPECT_EQ(state<InterfaceManagerState>(3).currentTab(), 5u);
    EXPECT_EQ(state<ReportWidgetState>(4).pages().size(), 1u);
    EXPECT_EQ(state<ExportWizardState>(5).selection(2), std::set{QStringLiteral("Name")});
    // Four legacy widths are too few to carry over: the defaults stay.
    const auto triggerState = state<TriggerViewState>(9);
    EXPECT_EQ(triggerState.columnWidths(), (std::vector<qint32>{0, 310, 200, 200, 200, 200}));
    EXPECT_EQ(triggerState.tabs(), Tabs{6});
    EXPECT_EQ(triggerState.currentTab(), 6u);
}

TEST_F(ViewStateFixups, LegacyColumnsReachColumnFiveWithoutAnEditor)
{
    UserInterfaceState legacy;
    legacy.setTriggerColumnWidths({21, 22, 23, 24, 25});
    add(legacy, UserInterfaceState::kObjectId);

    run(1, {}, TriggerColumnDefaults());

    EXPECT_EQ(state<TriggerViewState>(9).columnWidths(), (std::vector<qint32>{0, 21, 22, 23, 24, 25}));
}
