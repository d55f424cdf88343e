#include "applications/common/appengine/ProjectFixups.h"

#include "applications/common/appengine/FixtureTypeFixups.h"
#include "applications/common/appengine/KinetPowerSupplyFixups.h"
#include "applications/common/appengine/ProjectResourceMigration.h"
#include "components/lx_engine/programming/BackgroundFixups.h"
#include "components/lx_engine/programming/ControllerOutputFixups.h"
#include "components/lx_engine/programming/DevicePatchFixups.h"
#include "components/lx_engine/programming/FixtureKeyFixups.h"
#include "components/lx_engine/programming/GroupFixups.h"
#include "components/lx_engine/programming/InterfaceFixups.h"
#include "components/lx_engine/programming/LayoutFixups.h"
#include "components/lx_engine/programming/PixelMatrix.h"
#include "components/lx_engine/programming/ProjectPropertiesFixups.h"
#include "components/lx_engine/programming/SceneFixups.h"
#include "components/lx_engine/programming/TriggerFixups.h"
#include "components/lx_engine/programming/ViewStateFixups.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/Composition.h"
#include "components/lx_engine/programming/CustomPreset.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/IoMManagerState.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/LoadFixupPrompts.h"
#include "components/lx_engine/programming/LoadFixupWorkingSets.h"
#include "components/lx_engine/programming/PlaybackGroup.h"
#include "components/lx_engine/programming/TimelineRepairRecord.h"
#include "components/lx_engine/programming/presets/CustomPresetScript.h"
#include "zephon_core/archive/ArrayEditor.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"

#include <QtCore/QCoreApplication>

#include <map>
#include <set>

namespace {

// Stored versions below which a step of this file acts.
constexpr quint16 kVideoLayoutSetVersion = 300;
constexpr quint16 kPlaybackGroupsVersion = 523;
constexpr quint16 kGroupFourVersion = 27;
constexpr quint16 kIoModuleManagerStateVersion = 141;
constexpr quint16 kFixturesWithModeVersion = 501;
constexpr quint16 kFixturesByModelVersion = 300;
constexpr quint16 kAdditionalTargetsVersion = 200;
constexpr quint16 kVideoOutputUniversesVersion = 272;
constexpr quint16 kDviUniverseVersion = 153;
constexpr quint16 kControllerOptionVersion = 608;

constexpr Archive::ObjectId kObsoleteGroup = 4;
constexpr Archive::ObjectId kIoModuleManagerState = 10;
// Content targets 2 to 7: the additional outputs of a video controller.
constexpr quint8 kFirstAdditionalTarget = 2;
constexpr quint8 kLastAdditionalTarget = 7;
constexpr quint8 kVideoControllerType = 4;
constexpr quint8 kVideoPlusControllerType = 5;
constexpr quint8 kDviControllerType = 2;
// The option bit older controllers lack.
constexpr quint32 kControllerOptionBit = 0x80;

QString translated(const char *text)
{
    return QCoreApplication::translate("LoadFixups", text);
}

bool isVideoController(quint8 type)
{
    return type == kVideoControllerType || type == kVideoPlusControllerType;
}

// Step 8: group 4 of the oldest projects has no meaning any more.
void deleteObsoleteGroup(quint16 storedVersion, Archive::DatabaseId databaseId)
{
    if (storedVersion >= kGroupFourVersion)
        return;
    const Archive::ConstObjectPtr<Archive::ObjectBase> group =
        Archive::getObjectInContext(Group::kArrayId, kObsoleteGroup, databaseId);
    if (group)
        Archive::deleteObject(Group::kArrayId, group, databaseId);
}

// Step 9: the IO-module manager's old view state.
void deleteIoModuleManagerState(quint16 storedVersion, Archive::DatabaseId databaseId)
{
    if (storedVersion >= kIoModuleManagerStateVersion)
        return;
    const Archive::ConstObjectPtr<IoMManagerState> state =
        Archive::getObjectInContext<IoMManagerState>(kIoModuleManagerState, databaseId);
    if (state)
        Archive::deleteObject(IoMManagerState::kArrayId, state, databaseId);
}

void createVideoOutputUniverse(qint32 controller, quint32 value, Archive::DatabaseId databaseId)
{
    const UniverseAddress address{UniverseKind::Dvi, value, 0};
    Archive::ObjectId id = Archive::kAnyObject;
    Archive::createObject(Universe::kArrayId, id, Archive::ObjectPtr<Universe>::make(controller, address),
                          databaseId);
}

// Step 37: video controllers of older projects get the video-output universe
// they now need, unless they own one already.
void createVideoOutputUniverses(quint16 storedVersion, Archive::DatabaseId databaseId)
{
    if (storedVersion >= kVideoOutputUniversesVersion)
        return;
    // By owning controller; a set rather than a fixed bit set, so that no
    // controller number can fall outside it.
    std::set<qint32> owners;
    Archive::ArrayIterator<Universe> universes = Archive::arrayIteratorInContext(Universe::kArrayId, databaseId);
    while (universes.next()) {
        if (universes->kind() == UniverseKind::Dvi)
            owners.insert(universes->controllerId());
    }

    Archive::ArrayIterator<Controller> controllers = Archive::arrayIteratorInContext(Controller::kArrayId, databaseId);
    while (controllers.next()) {
        const qint32 number = qint32(controllers.current()->objectId());
        const bool ownsOne = owners.count(number) != 0;
        if (storedVersion < kDviUniverseVersion && controllers->controllerType() == kDviControllerType
            && controllers->dviPixelMatrixId() != -1 && !ownsOne)
            createVideoOutputUniverse(number, 0, databaseId);
        if (controllers->controllerType() == kVideoPlusControllerType && controllers->isDviEnabled() && !ownsOne)
            createVideoOutputUniverse(number, 1, databaseId);
    }
}

// Step 40: the compiled chunk is never stored; every load compiles again. A
// script that does not compile keeps the chunk the preset holds.
void recompileCustomPresets(Archive::DatabaseId databaseId)
{
    Archive::ArrayEditor<CustomPreset> presets = Archive::arrayEditor(CustomPreset::kArrayId, databaseId);
    while (presets.next()) {
        QByteArray chunk;
        CustomPresetValues declarations;
        if (!compileCustomPresetScript(presets->source(), chunk, declarations))
            continue;
        if (chunk == presets->compiledChunk())
            continue;
        if (Archive::ObjectPtr<CustomPreset> preset = presets.edit())
            preset->setCompiledChunk(chunk);
    }
}

// Step 41: the accounts are gone already (the loader drops them); the user
// learns why, once.
void noticeWebUserAccounts(LegacyStreamedData &legacy, LoadFixupPrompts &prompts)
{
    if (!legacy.webUserAccounts)
        return;
    prompts.showCritical(
        translated("Unsupported web user accounts"),
        translated("This project contains user accounts created in an earlier version of Lanterix for custom web "
                   "interface access control. These user accounts are no longer supported - user accounts are now "
                   "created directly on controllers. Please see the Help for more information."));
    legacy.webUserAccounts = false;
}

// Step 42: older controllers lack option bit 7.
void setControllerOptionBit(quint16 storedVersion, Archive::DatabaseId databaseId)
{
    if (storedVersion >= kControllerOptionVersion)
        return;
    Archive::ArrayEditor<Controller> controllers = Archive::arrayEditor(Controller::kArrayId, databaseId);
    while (controllers.next()) {
        if ((controllers->resourceTypeMask() & kControllerOptionBit) != 0)
            continue;
        if (Archive::ObjectPtr<Controller> controller = controllers.edit())
            controller->setResourceTypeMask(controller->resourceTypeMask() | kControllerOptionBit);
    }
}

} // namespace

// Step 2: the layouts that video controllers show are canvases, not plans.
void collectVideoLayouts(quint16 storedVersion, Archive::DatabaseId databaseId, VideoLayoutSet &videoLayouts)
{
    if (storedVersion >= kVideoLayoutSetVersion)
        return;
    Archive::ArrayIterator<Controller> controllers = Archive::arrayIterator(Controller::kArrayId, databaseId);
    while (controllers.next()) {
        if (!isVideoController(controllers->controllerType()))
            continue;
        const qint32 layout = controllers->videoLayoutId();
        if (layout >= 0 && std::size_t(layout) < videoLayouts.size())
            videoLayouts.set(std::size_t(layout));
    }
}

// Step 12: fixtures with a mode byte, and (before 300) every such fixture by
// model and user number with its key.
void collectFixturesWithMode(quint16 storedVersion, Archive::DatabaseId databaseId,
                             FixturesWithModeSet &fixturesWithMode, FixturesByModel &fixturesByModel)
{
    if (storedVersion >= kFixturesWithModeVersion)
        return;
    Archive::ArrayIterator<Fixture> fixtures = Archive::arrayIteratorInContext(Fixture::kArrayId, databaseId);
    while (fixtures.next()) {
        if (!fixtures->isDali()) // the mode byte is the DALI colour kind
            continue;
        const Archive::ObjectId number = fixtures.current()->objectId();
        if (number < fixturesWithMode.size())
            fixturesWithMode.set(number);
        if (storedVersion < kFixturesByModelVersion)
            fixturesByModel[fixtures->fixtureModelId()].insert_or_assign(fixtures->number(), fixtures->typeKey());
    }
}

// Step 33: a composition using content targets 2 to 7 needs the additional
// targets feature.
void detectAdditionalTargets(quint16 storedVersion, Archive::DatabaseId databaseId, bool &additionalTargetsUsed)
{
    if (storedVersion >= kAdditionalTargetsVersion || additionalTargetsUsed)
        return;
    Archive::ArrayIterator<Composition> compositions =
        Archive::arrayIteratorInContext(Composition::kArrayId, databaseId);
    while (compositions.next()) {
        for (quint8 target = kFirstAdditionalTarget; target <= kLastAdditionalTarget; ++target) {
            if (compositions->hasContentTarget(target)) {
                additionalTargetsUsed = true;
                return;
            }
        }
    }
}

void fixupProject(Archive::DatabaseId databaseId, quint16 storedVersion, LegacyStreamedData &legacy,
                  const QString &workingFolder, TimelineRepairRecord &repairRecord,
                  const FixtureLibrary &fixtureLibrary, const KinetPowerSupplyLibrary &powerSupplies,
                  LoadFixupPrompts &prompts, const LoadFixupSettings &settings)
{
    const quint16 v = storedVersion;
    VideoLayoutSet videoLayouts;
    FixturesWithModeSet fixturesWithMode(kFixturesWithModeSetSize);
    FixturesByModel fixturesByModel;
    TriggerNumbersByUserNumber triggerNumbers; // trigger user number -> trigger (array 16)
    bool additionalTargetsUsed = false;        // flag A: content targets 2 to 7 in use
    bool customDaliCommandsUsed = false; // flag B: Tridonic custom DALI commands in use

    migrateProjectResources(workingFolder, databaseId, v, legacy);                  // step 1
    collectVideoLayouts(v, databaseId, videoLayouts);                                // step 2
    fixupPassThroughBuses(v, databaseId, legacy, prompts);                           // step 3
    fixupKinetPowerSupplies(powerSupplies, v, databaseId, legacy);                   // step 4
    fixupLayoutsAndSpaces(v, databaseId, videoLayouts);                              // step 5
    fixupObjectFolders(v, databaseId);                                               // step 6
    if (v < kPlaybackGroupsVersion)                                                  // step 7
        createDefaultPlaybackGroups(databaseId);
    deleteObsoleteGroup(v, databaseId);                                              // step 8
    deleteIoModuleManagerState(v, databaseId);                                       // step 9
    fixupFixtureModels(v, databaseId, fixtureLibrary, legacy);                       // step 10
    fixupFixtureModes(v, databaseId, legacy);                                        // step 11
    collectFixturesWithMode(v, databaseId, fixturesWithMode, fixturesByModel);     // step 12
    fixupGroup(v, databaseId);                                                       // step 13
    fixupPixelMatrixFixtures(v, databaseId);                                         // step 14
    fixupDaliUniverses(v, databaseId, legacy);                                       // step 15
    fixupUniversePatch(v, databaseId, legacy);                                       // step 16
    rebuildAllPixelMatrixIndexes(databaseId);                                        // step 17
    fixupProjectProperties(v, databaseId, settings.productionPortal, settings.productionEndpoint); // step 18
    fixupColourFunctions(v, databaseId, prompts);                                    // step 19
    fixupFixtureModelGroups(v, databaseId, fixturesByModel);                         // step 20
    fixupStaticScenes(v, databaseId, fixturesWithMode, legacy);                      // step 21
    fixupPixtureContainers(v, databaseId, legacy);                                   // step 22
    fixupViewStates(v, databaseId, videoLayouts, settings.fillTriggerColumnDefaults); // step 23
    fixupPageSwitchers(v, databaseId);                                               // step 24
    fixupInterfacePageActions(v, databaseId, legacy);                                // step 25
    fixupCompositionActions(v, databaseId, legacy);                                  // step 26
    fixupInterfaceThemes(v, databaseId, workingFolder, legacy);                      // step 27
    fixupInterfaceFonts(v, databaseId);                                              // step 28
    fixupFixtureKeys(v, databaseId, repairRecord, additionalTargetsUsed);            // step 29
    fixupVideoControllerCompositions(v, databaseId);                                 // step 30
    fixupAdjustments(v, databaseId, legacy);                                         // step 31
    fixupFrameArraySources(workingFolder, v, databaseId);                            // step 32
    detectAdditionalTargets(v, databaseId, additionalTargetsUsed);                   // step 33
    fixupTriggers(v, databaseId, triggerNumbers, customDaliCommandsUsed);            // step 34
    fixupTriggerActions(v, databaseId, triggerNumbers, additionalTargetsUsed, customDaliCommandsUsed, legacy); // step 35
    fixupGuiFeatures(v, databaseId, customDaliCommandsUsed, additionalTargetsUsed);  // step 36
    createVideoOutputUniverses(v, databaseId);                                       // step 37
    fixupBackgroundElements(v, databaseId, legacy);                                  // step 38
    fixupFontData(v, databaseId, prompts);                                           // step 39
    recompileCustomPresets(databaseId);                                              // step 40
    noticeWebUserAccounts(legacy, prompts);                                          // step 41
    setControllerOptionBit(v, databaseId);                                           // step 42
}
