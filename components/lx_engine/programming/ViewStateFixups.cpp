#include "components/lx_engine/programming/ViewStateFixups.h"

#include "components/lx_engine/programming/ColourDataState.h"
#include "components/lx_engine/programming/DaliViewState.h"
#include "components/lx_engine/programming/ExportWizardState.h"
#include "components/lx_engine/programming/InterfaceManagerState.h"
#include "components/lx_engine/programming/LayoutManagerState.h"
#include "components/lx_engine/programming/PixelMatrixViewState.h"
#include "components/lx_engine/programming/ReportWidgetState.h"
#include "components/lx_engine/programming/TimelineViewState.h"
#include "components/lx_engine/programming/TriggerViewState.h"
#include "components/lx_engine/programming/UserInterfaceState.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"

#include <algorithm>
#include <map>

namespace {

// Places of the view states in array 35.
constexpr Archive::ObjectId kColourDataObject = 0;
constexpr Archive::ObjectId kLayoutManagerObject = 2;
constexpr Archive::ObjectId kInterfaceManagerObject = 3;
constexpr Archive::ObjectId kReportWidgetObject = 4;
constexpr Archive::ObjectId kExportWizardObject = 5;
constexpr Archive::ObjectId kPixelMatrixViewObject = 6;
constexpr Archive::ObjectId kDaliViewObject = 7;
constexpr Archive::ObjectId kTimelineViewObject = 8;
constexpr Archive::ObjectId kTriggerViewObject = 9;

// Arrays whose objects the view states name.
constexpr Archive::ArrayId kPixelMatrixArray = 8;
constexpr Archive::ArrayId kDaliInterfaceArray = 12;
constexpr Archive::ArrayId kTimelineArray = 14;
constexpr Archive::ArrayId kInterfaceArray = 22;
constexpr Archive::ArrayId kLayoutArray = 23;
constexpr Archive::ArrayId kTriggerScriptArray = 29;

constexpr quint16 kLastLegacyViewStateVersion = 66;
constexpr quint16 kPlanUnitVersion = 300;
constexpr quint16 kPresetFilterFiveVersion = 200;
constexpr quint16 kLastSwitcherSetVersion = 267;
constexpr quint16 kObsoletePresetFilter = 5;
constexpr double kOldPlanUnitFactor = 10.0;
constexpr std::size_t kLegacyTriggerColumns = 5;

// Whether `number` names an object of `arrayId` as the load transaction
// sees it (so that objects an earlier step deleted count as gone).
bool exists(Archive::ArrayId arrayId, quint32 number, Archive::DatabaseId databaseId)
{
    if (number == Archive::kNoObject || number >= Archive::arraySlotCount(arrayId, databaseId))
        return false;
    return bool(Archive::getObjectInContext(arrayId, Archive::ObjectId(number), databaseId));
}

struct PrunedTabs
{
    std::vector<quint32> tabs;
    quint32 current = AbstractTabBarState::kNoTab;
};

PrunedTabs pruneTabs(const AbstractTabBarState &state, Archive::ArrayId arrayId, Archive::DatabaseId databaseId)
{
    PrunedTabs result;
    for (const quint32 number : state.tabs()) {
        if (exists(arrayId, number, databaseId))
            result.tabs.push_back(number);
    }
    result.current = state.currentTab();
    if (!exists(arrayId, result.current, databaseId))
        result.current = result.tabs.empty() ? AbstractTabBarState::kNoTab : result.tabs.front();
    return result;
}

template <class Map>
Map pruneMap(const Map &map, Archive::ArrayId arrayId, Archive::DatabaseId databaseId)
{
    Map result;
    for (const auto &[number, value] : map) {
        if (exists(arrayId, number, databaseId))
            result.emplace(number, value);
    }
    return result;
}

// The state's writable copy; a missing state is created with its defaults.
template <class T>
Archive::ObjectPtr<T> editOrCreate(Archive::ObjectId objectId, Archive::DatabaseId databaseId)
{
    if (Archive::getObjectInContext<T>(objectId, databaseId))
        return Archive::editObject<T>(objectId, databaseId);
    auto created = Archive::ObjectPtr<T>::make();
    Archive::ObjectId id = objectId;
    Archive::createObject(T::kArrayId, id, created, databaseId);
    return created;
}

void applyTabs(AbstractTabBarState &state, const UserInterfaceState::TabBar &bar)
{
    state.setTabBar(bar.tabs, bar.currentTab);
}

void splitLegacyViewState(Archive::DatabaseId databaseId, const TriggerColumnDefaults &fillTriggerColumnDefaults)
{
    const auto legacy = Archive::getObjectInContext<UserInterfaceState>(UserInterfaceState::kObjectId, databaseId);
    if (!legacy)
        return;

    const auto colours = editOrCreate<ColourDataState>(kColourDataObject, databaseId);
    colours->setSwatchColours(legacy->swatchColours());
    colours->setPaletteColours(legacy->paletteColours());

    const auto layouts = editOrCreate<LayoutManagerState>(kLayoutManagerObject, databaseId);
    applyTabs(*layouts, legacy->layoutTabs());
    layouts->planTransforms() = legacy->layoutTransforms();

    applyTabs(*editOrCreate<InterfaceManagerState>(kInterfaceManagerObject, databaseId), legacy->interfaceTabs());

    editOrCreate<ReportWidgetState>(kReportWidgetObject, databaseId)->setPages(legacy->reportStates());
    editOrCreate<ExportWizardState>(kExportWizardObject, databaseId)->setSelections(legacy->exportSelections());

    const auto matrices = editOrCreate<PixelMatrixViewState>(kPixelMatrixViewObject, databaseId);
    applyTabs(*matrices, legacy->pixelMatrixTabs());
    matrices->planTransforms() = legacy->pixelMatrixTransforms();

    applyTabs(*editOrCreate<DaliViewState>(kDaliViewObject, databaseId), legacy->daliTabs());

    const auto timelines = editOrCreate<TimelineViewState>(kTimelineViewObject, databaseId);
    applyTabs(*timelines, legacy->timelineTabs());
    timelines->timelineWindows() = legacy->timelineTransforms();

    const auto triggers = editOrCreate<TriggerViewState>(kTriggerViewObject, databaseId);
    std::vector<qint32> &columns = triggers->columnWidths();
    if (fillTriggerColumnDefaults)
        fillTriggerColumnDefaults(columns);
    const std::vector<qint32> &oldColumns = legacy->triggerColumnWidths();
    if (oldColumns.size() >= kLegacyTriggerColumns) {
        // Columns 1 to 5; the list must reach column 5 whatever the
        // defaults gave.
        if (columns.size() < kLegacyTriggerColumns + 1)
            columns.resize(kLegacyTriggerColumns + 1, 0);
        std::copy_n(oldColumns.begin(), kLegacyTriggerColumns, columns.begin() + 1);
    }
    applyTabs(*triggers, legacy->triggerTabs());

    Archive::deleteObject(UserInterfaceState::kArrayId, legacy, databaseId);
}

// Prunes the tab bar of the state at `objectId` against `arrayId`, and lets
// `adjust` change the rest of a copy; edits the state only when the result
// differs.
template <class T, class Adjust>
void pruneState(Archive::ObjectId objectId, Archive::ArrayId arrayId, Archive::DatabaseId databaseId, Adjust adjust)
{
    const auto state = Archive::getObjectInContext<T>(objectId, databaseId);
    if (!state)
        return;
    const PrunedTabs tabs = pruneTabs(*state, arrayId, databaseId);
    T changed(*state);
    changed.setTabBar(tabs.tabs, tabs.current);
    const bool othersChanged = adjust(changed);
    if (!othersChanged && tabs.tabs == state->tabs() && tabs.current == state->currentTab())
        return;
    const auto edited = Archive::editObject<T>(objectId, databaseId);
    const Archive::ObjectId keptId = edited->objectId();
    *edited = changed;
    edited->setObjectId(keptId);
}

} // namespace

void fixupViewStates(quint16 storedVersion, Archive::DatabaseId databaseId, const VideoLayoutSet &videoLayouts,
                     const TriggerColumnDefaults &fillTriggerColumnDefaults)
{
    if (storedVersion > kLastLegacyViewStateVersion) {
        const auto triggers = Archive::getObjectInContext<TriggerViewState>(kTriggerViewObject, databaseId);
        if (triggers && triggers->columnWidths().empty() && fillTriggerColumnDefaults) {
            std::vector<qint32> columns;
            fillTriggerColumnDefaults(columns);
            if (!columns.empty())
                Archive::editObject<TriggerViewState>(kTriggerViewObject, databaseId)->columnWidths() = columns;
        }
    } else {
        splitLegacyViewState(databaseId, fillTriggerColumnDefaults);
    }

    pruneState<LayoutManagerState>(kLayoutManagerObject, kLayoutArray, databaseId, [&](LayoutManagerState &state) {
        const auto kept = pruneMap(state.planTransforms(), kLayoutArray, databaseId);
        bool changed = kept.size() != state.planTransforms().size();
        state.planTransforms() = kept;
        if (storedVersion < kPlanUnitVersion) {
            for (auto &[layout, view] : state.planTransforms()) {
                if (layout < videoLayouts.size() && videoLayouts.test(layout))
                    continue; // a video controller's canvas keeps its unit
                view.setCentre(view.centre() * kOldPlanUnitFactor);
                view.setValid(true);
                changed = true;
            }
        }
        return changed;
    });
    pruneState<DaliViewState>(kDaliViewObject, kDaliInterfaceArray, databaseId, [](DaliViewState &) { return false; });
    pruneState<PixelMatrixViewState>(kPixelMatrixViewObject, kPixelMatrixArray, databaseId,
                                     [&](PixelMatrixViewState &state) {
                                         const auto kept = pruneMap(state.planTransforms(), kPixelMatrixArray, databaseId);
                                         const bool changed = kept.size() != state.planTransforms().size();
                                         state.planTransforms() = kept;
                                         return changed;
                                     });
    pruneState<TimelineViewState>(kTimelineViewObject, kTimelineArray, databaseId, [&](TimelineViewState &state) {
        const auto kept = pruneMap(state.timelineWindows(), kTimelineArray, databaseId);
        bool changed = kept.size() != state.timelineWindows().size();
        state.timelineWindows() = kept;
        if (storedVersion < kPresetFilterFiveVersion) {
            auto &filters = state.storedPresetFilters();
            const auto removed = std::erase(filters, kObsoletePresetFilter);
            changed = changed || removed != 0;
        }
        return changed;
    });
    pruneState<InterfaceManagerState>(kInterfaceManagerObject, kInterfaceArray, databaseId,
                                      [&](InterfaceManagerState &state) {
                                          auto &switchers = state.newInterfaceSettings().pageSwitcherIds();
                                          if (storedVersion > kLastSwitcherSetVersion || switchers.empty())
                                              return false;
                                          switchers.clear();
                                          return true;
                                      });
    pruneState<TriggerViewState>(kTriggerViewObject, kTriggerScriptArray, databaseId, [](TriggerViewState &) { return false; });
}
