#include "applications/lanterix/TanselAppFanOut.h"

#include "applications/common/appengine/DaliEditor.h"
#include "applications/common/comms/RdmMonitor.h"
#include "applications/lanterix/OutputLiveManager.h"
#include "applications/lanterix/SimulationController.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/TanselGUI.h"
#include "applications/lanterix/commands/Clipboard.h"
#include "applications/lanterix/models/AdjustmentPropertyModel.h"
#include "applications/lanterix/models/BrowserModel.h"
#include "applications/lanterix/models/ContentTargetPropertyModel.h"
#include "applications/lanterix/models/ControllerUniverseData.h"
#include "applications/lanterix/models/SelectedFixturePropertyModel.h"
#include "applications/lanterix/models/SelectedPixturePropertyModel.h"
#include "applications/lanterix/plan/PlanSceneRegistry.h"
#include "applications/lanterix/widgets/InterfaceManager.h"
#include "applications/lanterix/widgets/LayoutManager.h"
#include "applications/lanterix/widgets/PatchCache.h"
#include "applications/lanterix/widgets/RebuildProgressAction.h"
#include "applications/lanterix/widgets/SceneEditor.h"
#include "components/lx_engine/io_modules/IoM.h"
#include "components/lx_engine/playback/PlaybackAPI.h"
#include "zephon_core/util/ArchiveObjectEvent.h"
#include "zephon_core/util/IdChangeSet.h"

namespace TanselAppFanOut {

namespace {

// Tells the observer, then the receiver when it exists.
template <class Receiver, class Call>
void tell(const Observer &observer, const char *name, Receiver *receiver, Call &&call)
{
    if (!receiver)
        return;
    if (observer)
        observer(name);
    call(*receiver);
}

} // namespace

void buildQueueStateChanged(RebuildProgressAction *action, bool busy, const Observer &observer)
{
    tell(observer, "rebuild progress action", action, [&](RebuildProgressAction &receiver) { receiver.setBusy(busy); });
}

void objectCreated(TanselAppEngine *engine, TanselGUI *gui, const ArchiveObjectEvent &event, const Observer &observer)
{
    if (engine) {
        tell(observer, "layout manager", engine->layoutManager.get(),
             [&](LayoutManager &manager) { manager.objectCreated(event); });
        tell(observer, "plan scene registry", engine->planSceneRegistry.get(),
             [&](PlanSceneRegistry &registry) { registry.objectEvent(event); });
    }
    tell(observer, "main window", gui, [&](TanselGUI &controller) { controller.objectCreated(event); });
}

void objectEditRequested(TanselAppEngine *engine, TanselGUI *gui, const ArchiveObjectEvent &event,
                         const Observer &observer)
{
    if (engine) {
        tell(observer, "interface manager", engine->interfaceManager.get(),
             [&](InterfaceManager &manager) { manager.objectEditRequested(event); });
    }
    tell(observer, "main window", gui, [&](TanselGUI &controller) { controller.objectEditRequested(event); });
}

void patchCreated(TanselGUI *gui, const QEvent &event, const Observer &observer)
{
    tell(observer, "main window", gui, [&](TanselGUI &controller) { controller.patchCreated(event); });
}

void timecodeStateChanged(TanselAppEngine *engine, quint8 busId, bool running, const Observer &observer)
{
    if (!engine)
        return;
    tell(observer, "simulation controller", engine->simulationController.get(),
         [&](SimulationController &controller) { controller.timeSourceStateChanged(busId, running); });
}

void selectionChanged(TanselAppEngine *engine, TanselGUI *gui, const IdChangeSet &deselected,
                      const IdChangeSet &selected, const Observer &observer)
{
    if (engine) {
        tell(observer, "clipboard", engine->clipboard.get(),
             [&](Clipboard &receiver) { receiver.selectionChanged(deselected, selected); });
        tell(observer, "DALI editor", engine->daliEditor.get(),
             [&](DaliEditor &receiver) { receiver.selectionChanged(deselected, selected); });
        tell(observer, "interface manager", engine->interfaceManager.get(),
             [&](InterfaceManager &receiver) { receiver.selectionChanged(deselected, selected); });
        tell(observer, "plan scene registry", engine->planSceneRegistry.get(),
             [&](PlanSceneRegistry &receiver) { receiver.selectionChanged(deselected, selected); });
        tell(observer, "scene editor", engine->sceneEditor.get(),
             [&](SceneEditor &receiver) { receiver.selectionChanged(deselected, selected); });
        tell(observer, "selected fixture property model", engine->selectedFixturePropertyModel.get(),
             [&](SelectedFixturePropertyModel &receiver) { receiver.selectionChanged(deselected, selected); });
        tell(observer, "selected pixture property model", engine->selectedPixturePropertyModel.get(),
             [&](SelectedPixturePropertyModel &receiver) { receiver.selectionChanged(deselected, selected); });
    }
    tell(observer, "content target property model", ContentTargetPropertyModel::instance(),
         [&](ContentTargetPropertyModel &receiver) { receiver.selectionChanged(deselected, selected); });
    tell(observer, "adjustment property model", AdjustmentPropertyModel::instance(),
         [&](AdjustmentPropertyModel &receiver) { receiver.selectionChanged(deselected, selected); });
    if (engine) {
        tell(observer, "output live manager", engine->outputLiveManager.get(),
             [&](OutputLiveManager &receiver) { receiver.selectionChanged(deselected, selected); });
    }
    tell(observer, "main window", gui, [&](TanselGUI &controller) { controller.selectionChanged(deselected, selected); });
}

void selectedPixtureContainerChanged(TanselAppEngine *engine, TanselGUI *gui, Archive::ObjectId container,
                                     const Observer &observer)
{
    const auto id = qint32(container);
    if (engine) {
        tell(observer, "plan scene registry", engine->planSceneRegistry.get(),
             [&](PlanSceneRegistry &receiver) { receiver.selectedPixtureContainerChanged(id); });
        tell(observer, "selected pixture property model", engine->selectedPixturePropertyModel.get(),
             [&](SelectedPixturePropertyModel &receiver) { receiver.selectedPixtureContainerChanged(id); });
    }
    tell(observer, "main window", gui, [&](TanselGUI &controller) { controller.selectedPixtureContainerChanged(id); });
}

void issuesChanged(TanselGUI *gui, const QStringList &gained, const QStringList &changed, const QStringList &cleared,
                   const Observer &observer)
{
    tell(observer, "main window", gui, [&](TanselGUI &controller) { controller.issuesChanged(gained, changed, cleared); });
}

void archiveEditFinished(TanselAppEngine *engine, TanselGUI *gui, const Observer &observer)
{
    tell(observer, "patch cache", &PatchCache::instance(), [](PatchCache &receiver) { receiver.flush(); });
    if (engine) {
        tell(observer, "RDM monitor", engine->rdmMonitor.get(),
             [](RdmMonitor &receiver) { receiver.flushDiscoveryRequest(); });
        tell(observer, "controller universe data", engine->controllerUniverseData.get(),
             [](ControllerUniverseData &receiver) { receiver.ensureController(); });
    }
    tell(observer, "project browser model", BrowserModel::instance(), [](BrowserModel &receiver) { receiver.flush(); });
    if (observer)
        observer("IO-module runtime");
    IoM::refresh();
    if (observer)
        observer("playback engine");
    PlaybackAPI::editFinished();
    if (engine) {
        tell(observer, "plan scene registry", engine->planSceneRegistry.get(),
             [](PlanSceneRegistry &receiver) { receiver.editFinished(); });
    }
    tell(observer, "main window", gui, [](TanselGUI &controller) { controller.archiveEditFinished(); });
}

} // namespace TanselAppFanOut
