// The main-window controller's fan-in: which view, tool window or popover
// hears of each event, signal relay and committed change, in which order,
// and which of them bring a view to the front. What a receiver then does
// with a notification is the receiver's own business.

#include "applications/lanterix/TanselGUI.h"

#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/TanselWindow.h"
#include "applications/lanterix/widgets/AudioFeedbackWidget.h"
#include "applications/lanterix/widgets/BrowserView.h"
#include "applications/lanterix/widgets/DaliViewWidget.h"
#include "applications/lanterix/widgets/FontEditorWidget.h"
#include "applications/lanterix/widgets/OutputLiveMaskWidget.h"
#include "applications/lanterix/widgets/OutputViewerWidget.h"
#include "applications/lanterix/widgets/PlaybackGroupManagementWidget.h"
#include "applications/lanterix/widgets/RdmDiscoveryWidget.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/archive/ObjectChangeSignal.h"
#include "zephon_core/util/ArchiveObjectEvent.h"

#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QVBoxLayout>

#include <limits>
#include <vector>

namespace {

// Arrays and section objects the notifications name.
enum : qint32 {
    kProjectSection = 0,
    kFixtureInstanceArray = 4,
    kGroupArray = 5,
    kStaticSceneArray = 6,
    kMediaClipArray = 7,
    kPixelMatrixArray = 8,
    kCustomPresetArray = 10,
    kFontArray = 11,
    kDaliInterfaceArray = 12,
    kDaliSceneArray = 13,
    kTimelineArray = 14,
    kTriggerArray = 16,
    kTriggerConditionArray = 17,
    kTriggerActionArray = 18,
    kControllerArray = 19,
    kRemoteDeviceArray = 20,
    kKinetPowerSupplyArray = 21,
    kInterfaceConfigurationArray = 22,
    kLayoutArray = 23,
    kObjectFolderArray = 28,
    kTriggerScriptArray = 29,
    kUniverseArray = 30,
    kUserInterfaceStateSection = 35,
    kCompositionArray = 36,
    kIoModuleArray = 40,
    kIoModuleInstanceArray = 41,
    kProjectReplicationArray = 42,
    kPixtureGroupArray = 44,
    kPlaybackGroupArray = 54,
    kThirdPartyDeviceArray = 58,
};

// A created universe with this flag asks for the patch to be shown.
constexpr quint32 kShowPatchFlag = 0x40;

// The names the observer hears for the views.
const char *const kViewReceiverNames[TanselGUI::kViewCount] = {
    "project view", "layout view",  "mapping view", "patch view",    "DALI view",    "scene view",
    "timeline view", "interface view", "trigger view", "simulate view", "network view",
};

// The names the observer hears for the tool windows and popovers.
const char *const kRdmDiscoveryWindow = "RDM discovery window";
const char *const kOutputViewer = "outputViewer";
const char *const kOutputLiveMask = "outputLiveMask";
const char *const kPlaybackGroupsPopover = "playbackGroupsPopover";
const char *const kAudioViewer = "audioViewer";

TanselGUI::UniverseFlagsReader s_universeFlagsReader;

// The object an event names: its lowest set bit; kNoObject for none.
Archive::ObjectId firstObject(const ArchiveObjectEvent &event)
{
    const BitVector &objects = event.objects();
    const BitVector::size_type first = objects.find_first();
    if (first == BitVector::npos || first >= Archive::kNoObject)
        return Archive::kNoObject;
    return Archive::ObjectId(first);
}

void checkGuiThread()
{
    // Receivers are widgets: a notification from another thread is a fault
    // of its sender (the change subscriptions queue commits of other threads).
    QB_ASSERT(QThread::currentThread() == qApp->thread());
}

} // namespace

// One change subscription: the operation and its receivers, in order.
struct TanselGUI::ChangeRoute
{
    enum class Kind : quint8 {
        View,        // `view`
        Browsers,    // the project browser of every window
        ToolWindow,  // `name`, a tool window or popover
        WhenExists,  // `name`, a part of a view that the view makes on demand
    };
    struct Receiver
    {
        Kind kind;
        qint8 view;
        bool refreshOnly;
        const char *name;
    };

    qint32 arrayId;
    // -1 for an array subscription.
    qint32 objectNumber;
    const char *operation;
    std::vector<Receiver> receivers;
};

namespace {

using Route = TanselGUI::ChangeRoute;
using Receiver = Route::Receiver;
using Kind = Route::Kind;

constexpr Receiver view(int number)
{
    return {Kind::View, qint8(number), false, nullptr};
}
constexpr Receiver refreshView(int number)
{
    return {Kind::View, qint8(number), true, nullptr};
}
constexpr Receiver browsers()
{
    return {Kind::Browsers, -1, false, nullptr};
}
constexpr Receiver toolWindow(const char *name, bool refreshOnly = false)
{
    return {Kind::ToolWindow, -1, refreshOnly, name};
}
constexpr Receiver whenExists(const char *name)
{
    return {Kind::WhenExists, -1, false, name};
}

const std::vector<Route> &changeRoutes()
{
    using G = TanselGUI;
    static const std::vector<Route> routes = {
        // Arrays.
        {2, -1, "fixturesChanged", {toolWindow(kRdmDiscoveryWindow, true), refreshView(G::PatchView), view(G::TimelineView)}},
        {3, -1, "fixtureElementsChanged", {whenExists("layout view slot editor")}},
        {4, -1, "fixtureInstancesChanged", {browsers(), view(G::LayoutView)}},
        {5, -1, "groupsChanged", {view(G::TimelineView), view(G::TriggerView)}},
        {6, -1, "staticScenesChanged", {view(G::TriggerView)}},
        {7, -1, "mediaClipsChanged", {view(G::TimelineView)}},
        {8, -1, "pixelMatricesChanged", {view(G::MappingView), view(G::TimelineView), view(G::NetworkView)}},
        {10, -1, "customPresetsChanged", {view(G::TimelineView)}},
        {11, -1, "fontsChanged", {view(G::TimelineView)}},
        {12, -1, "daliInterfacesChanged",
         {view(G::DaliView), view(G::TimelineView), view(G::TriggerView), toolWindow(kOutputLiveMask, true)}},
        {13, -1, "daliScenesChanged", {view(G::DaliView)}},
        {14, -1, "timelinesChanged", {view(G::TimelineView), view(G::TriggerView)}},
        {16, -1, "triggersChanged", {view(G::TriggerView), view(G::SimulateView)}},
        {17, -1, "triggerConditionsChanged", {view(G::TriggerView)}},
        {18, -1, "triggerActionsChanged", {view(G::TriggerView)}},
        {19, -1, "controllersChanged",
         {view(G::MappingView), view(G::PatchView), refreshView(G::DaliView), view(G::TriggerView),
          view(G::NetworkView)}},
        {20, -1, "remoteDevicesChanged", {refreshView(G::DaliView), view(G::NetworkView), view(G::TriggerView)}},
        {21, -1, "kinetPowerSuppliesChanged", {view(G::PatchView)}},
        {22, -1, "interfaceConfigurationsChanged", {view(G::InterfaceView)}},
        {23, -1, "layoutsChanged", {refreshView(G::LayoutView)}},
        {25, -1, "pageSwitchersChanged", {whenExists("interface view page-switcher editor")}},
        {26, -1, "interfaceDuzirireChanged", {view(G::InterfaceView)}},
        {28, -1, "objectFoldersChanged", {view(G::MappingView), view(G::SceneView), view(G::TimelineView)}},
        {29, -1, "triggerScriptsChanged", {view(G::TriggerView)}},
        {30, -1, "universesChanged",
         {toolWindow(kOutputViewer, true), toolWindow(kRdmDiscoveryWindow), view(G::NetworkView), view(G::PatchView),
          refreshView(G::TimelineView)}},
        {34, -1, "fixtureModelsChanged", {view(G::LayoutView), view(G::PatchView), view(G::TimelineView)}},
        {36, -1, "compositionsChanged", {view(G::MappingView)}},
        {38, -1, "pixtureContainersChanged", {view(G::LayoutView), refreshView(G::PatchView)}},
        {39, -1, "interfaceFontsChanged", {view(G::InterfaceView)}},
        {40, -1, "ioModulesChanged", {refreshView(G::ProjectView), view(G::TriggerView), view(G::SimulateView)}},
        {41, -1, "ioModuleInstancesChanged", {view(G::TriggerView), view(G::SimulateView)}},
        {42, -1, "projectReplicationChanged", {view(G::NetworkView)}},
        {43, -1, "adjustmentsChanged", {view(G::MappingView)}},
        {51, -1, "backgroundElementsChanged", {refreshView(G::ProjectView)}},
        {54, -1, "playbackGroupsChanged", {view(G::TriggerView), toolWindow(kPlaybackGroupsPopover)}},
        {55, -1, "dmxRecordingsChanged", {view(G::TimelineView)}},
        {57, -1, "passThroughBusesChanged", {view(G::NetworkView), view(G::PatchView)}},
        {58, -1, "thirdPartyDevicesChanged", {view(G::NetworkView)}},
        {59, -1, "colourTagsChanged", {view(G::TimelineView), view(G::TriggerView)}},
        // Objects of the project section.
        {kProjectSection, 0, "projectPropertiesChanged",
         {view(G::ProjectView), view(G::NetworkView), view(G::TriggerView), view(G::PatchView)}},
        {kProjectSection, 3, "timecodeBusesChanged", {view(G::NetworkView)}},
        {kProjectSection, 4, "audioBusesChanged", {toolWindow(kAudioViewer), view(G::TimelineView), view(G::NetworkView)}},
        {kProjectSection, 5, "ethernetSourcesChanged", {refreshView(G::NetworkView)}},
        {kProjectSection, 6, "webInterfacePropertiesChanged", {view(G::ProjectView)}},
        {kProjectSection, 7, "projectObject7Changed", {refreshView(G::TriggerView), view(G::SimulateView)}},
        {kProjectSection, 9, "projectObject9Changed", {view(G::DaliView)}},
        {kProjectSection, 10, "customPropertiesChanged", {view(G::ProjectView)}},
        {kProjectSection, 15, "projectProvenanceChanged", {whenExists("project view provenance panel")}},
        {kProjectSection, 21, "projectObject21Changed", {view(G::PatchView)}},
        // Objects of the user-interface-state section.
        {kUserInterfaceStateSection, 6, "pixelMatrixViewStateChanged", {view(G::MappingView)}},
        {kUserInterfaceStateSection, 7, "daliViewStateChanged", {view(G::DaliView)}},
        {kUserInterfaceStateSection, 8, "timelineViewStateChanged", {view(G::TimelineView), view(G::SimulateView)}},
        {kUserInterfaceStateSection, 9, "triggerViewStateChanged", {view(G::TriggerView)}},
        {kUserInterfaceStateSection, 11, "patchViewStateChanged", {view(G::PatchView)}},
        {kUserInterfaceStateSection, 15, "fixtureToolTipOptionsChanged", {view(G::LayoutView)}},
    };
    return routes;
}

} // namespace

TanselGUI::UniverseFlagsReader TanselGUI::setUniverseFlagsReader(UniverseFlagsReader reader)
{
    UniverseFlagsReader previous = std::move(s_universeFlagsReader);
    s_universeFlagsReader = std::move(reader);
    return previous;
}

void TanselGUI::setEngineChangeHook(bool install)
{
    if (!m_engine)
        return;
    TanselAppEngine::ChangeHook hook;
    if (install) {
        hook.arrayChanged = [this](const Archive::ArrayChangeSignal &change) { arrayChanged(change); };
        hook.objectChanged = [this](const Archive::ObjectChangeSignal &change) { objectChanged(change); };
        hook.refresh = [this](qint32 arrayId, qint32 objectNumber) { changeRefreshed(arrayId, objectNumber); };
    }
    m_engine->setChangeHook("main window", std::move(hook));
}

// ---------------------------------------------------------------- delivery

void TanselGUI::tell(const QString &receiver, const char *operation) const
{
    if (m_notificationObserver)
        m_notificationObserver(receiver, operation);
}

void TanselGUI::tellView(int number, const char *operation, bool refreshOnly) const
{
    if (number < 0 || number >= kViewCount)
        return;
    QString name = QLatin1String(kViewReceiverNames[number]);
    if (refreshOnly)
        name += QLatin1String(" (refresh)");
    // The stand-in views take no notification yet; the observer still hears
    // the order in which they are told.
    tell(name, operation);
}

void TanselGUI::tellBrowsers(const char *operation) const
{
    for (const auto &window : m_windows)
        tell(QStringLiteral("project browser ") + window->key, operation);
}

void TanselGUI::tellActiveBrowser(const char *operation) const
{
    const BrowserView *active = activeBrowserView();
    if (!active)
        return;
    for (const auto &window : m_windows) {
        if (window->browser == active)
            tell(QStringLiteral("project browser ") + window->key, operation);
    }
}

void TanselGUI::tellToolWindow(const char *name, const char *operation, bool refreshOnly,
                               const Archive::ArrayChangeSignal *array, const Archive::ObjectChangeSignal *object)
{
    QString receiver = QLatin1String(name);
    if (refreshOnly)
        receiver += QLatin1String(" (refresh)");
    tell(receiver, operation);

    // A subscription that carries no record hands the receiver an empty change.
    const Archive::ArrayChangeSignal noArrayChange;
    const Archive::ObjectChangeSignal noObjectChange;
    const Archive::ArrayChangeSignal &arrayChange = array ? *array : noArrayChange;
    const Archive::ObjectChangeSignal &objectChange = object ? *object : noObjectChange;
    const auto is = [operation](const char *wanted) { return qstrcmp(operation, wanted) == 0; };

    if (qstrcmp(name, kRdmDiscoveryWindow) == 0) {
        if (!m_rdmDiscovery)
            return;
        if (refreshOnly)
            m_rdmDiscovery->refresh();
        else if (is("universesChanged"))
            m_rdmDiscovery->universesChanged(arrayChange);
    } else if (qstrcmp(name, kOutputViewer) == 0) {
        if (!m_outputViewer)
            return;
        if (refreshOnly)
            m_outputViewer->refresh();
        else if (is("universesChanged"))
            m_outputViewer->universesChanged(arrayChange);
    } else if (qstrcmp(name, kOutputLiveMask) == 0) {
        if (refreshOnly)
            m_outputLiveMask->refresh();
    } else if (qstrcmp(name, kPlaybackGroupsPopover) == 0) {
        if (is("playbackGroupsChanged"))
            m_playbackGroupsPopover->playbackGroupsChanged(arrayChange);
    } else if (qstrcmp(name, kAudioViewer) == 0) {
        if (refreshOnly)
            m_audioViewer->refresh();
        else if (is("audioBusesChanged"))
            m_audioViewer->audioBusesChanged(objectChange);
    }
}

void TanselGUI::deliver(const ChangeRoute &route, const Archive::ArrayChangeSignal *array,
                        const Archive::ObjectChangeSignal *object)
{
    for (const Receiver &receiver : route.receivers) {
        switch (receiver.kind) {
        case Kind::View:
            tellView(receiver.view, route.operation, receiver.refreshOnly);
            break;
        case Kind::Browsers:
            tellBrowsers(route.operation);
            break;
        case Kind::ToolWindow:
            tellToolWindow(receiver.name, route.operation, receiver.refreshOnly, array, object);
            break;
        case Kind::WhenExists:
            // Made by its view on demand; the stand-in views make none.
            break;
        }
    }
    if (route.arrayId == kFontArray && m_fontEditor) {
        // The open font editor follows every change of the fonts. It is told
        // here, on the GUI thread, rather than by a transponder of its own,
        // which would run on whichever thread committed.
        tell(QStringLiteral("font editor"), route.operation);
        m_fontEditor->refresh();
    }
}

void TanselGUI::routeChange(qint32 arrayId, qint32 objectNumber, const Archive::ArrayChangeSignal *array,
                            const Archive::ObjectChangeSignal *object)
{
    checkGuiThread();
    const bool section = arrayId == kProjectSection || arrayId == kUserInterfaceStateSection;
    if (section && objectNumber < 0)
        return; // a section is watched object by object
    const qint32 wanted = section ? objectNumber : -1;
    for (const ChangeRoute &route : changeRoutes()) {
        if (route.arrayId == arrayId && route.objectNumber == wanted) {
            deliver(route, array, object);
            return;
        }
    }
}

void TanselGUI::arrayChanged(const Archive::ArrayChangeSignal &change)
{
    routeChange(qint32(change.arrayId()), -1, &change, nullptr);
}

void TanselGUI::objectChanged(const Archive::ObjectChangeSignal &change)
{
    const Archive::ObjectId object = change.objectId();
    if (object > Archive::ObjectId(std::numeric_limits<qint32>::max()))
        return;
    routeChange(qint32(change.arrayId()), qint32(object), nullptr, &change);
}

void TanselGUI::changeRefreshed(qint32 arrayId, qint32 objectNumber)
{
    routeChange(arrayId, objectNumber, nullptr, nullptr);
}

// ---------------------------------------------------------------- events

void TanselGUI::objectCreated(const ArchiveObjectEvent &event)
{
    checkGuiThread();
    const char *const operation = "objectCreated";
    switch (event.arrayId()) {
    case kGroupArray:
    case kPixtureGroupArray:
        tellActiveBrowser(operation);
        break;
    case kStaticSceneArray:
        tellView(SceneView, operation);
        tellView(TimelineView, operation);
        break;
    case kMediaClipArray:
    case kCustomPresetArray:
        tellView(MappingView, operation);
        tellView(TimelineView, operation);
        break;
    case kPixelMatrixArray:
        tellView(MappingView, operation);
        tellActiveBrowser(operation);
        break;
    case kFontArray:
    case kTimelineArray:
        tellView(TimelineView, operation);
        break;
    case kDaliInterfaceArray:
        tellView(DaliView, operation);
        tellActiveBrowser(operation);
        break;
    case kDaliSceneArray:
        tellView(DaliView, operation);
        break;
    case kTriggerArray:
    case kTriggerConditionArray:
    case kTriggerActionArray:
    case kTriggerScriptArray:
    case kIoModuleArray:
    case kIoModuleInstanceArray:
        tellView(TriggerView, operation);
        break;
    case kControllerArray:
        tellView(PatchView, operation);
        tellView(NetworkView, operation);
        break;
    case kRemoteDeviceArray:
    case kProjectReplicationArray:
    case kThirdPartyDeviceArray:
        tellView(NetworkView, operation);
        break;
    case kInterfaceConfigurationArray:
        showView(InterfaceView);
        break;
    case kLayoutArray:
        tellView(LayoutView, operation);
        break;
    case kObjectFolderArray:
        tellView(MappingView, operation);
        tellView(SceneView, operation);
        tellView(TimelineView, operation);
        break;
    case kUniverseArray: {
        const Archive::ObjectId first = firstObject(event);
        if (first != Archive::kNoObject && s_universeFlagsReader && (s_universeFlagsReader(first) & kShowPatchFlag))
            showView(PatchView);
        tellView(PatchView, operation);
        break;
    }
    case kCompositionArray:
        tellView(MappingView, operation);
        break;
    case kPlaybackGroupArray:
        tell(QLatin1String(kPlaybackGroupsPopover), operation);
        m_playbackGroupsPopover->objectCreated(event);
        break;
    default:
        break;
    }
}

void TanselGUI::objectEditRequested(const ArchiveObjectEvent &event)
{
    checkGuiThread();
    const Archive::ObjectId object = firstObject(event);
    if (object == Archive::kNoObject)
        return;
    const char *const operation = "editObject";
    switch (event.arrayId()) {
    case kProjectSection:
        if (object != 0)
            return;
        showView(ProjectView);
        tellView(ProjectView, operation);
        break;
    case kMediaClipArray:
        showView(MappingView);
        tellView(MappingView, operation);
        break;
    case kFontArray:
        editFont(object);
        break;
    case kDaliInterfaceArray:
        static_cast<DaliViewWidget *>(m_views[DaliView].get())->setMode(0);
        tellView(DaliView, operation);
        showView(DaliView);
        break;
    case kTimelineArray:
        showView(TimelineView);
        tellView(TimelineView, operation);
        break;
    case kTriggerArray:
    case kTriggerConditionArray:
    case kTriggerActionArray:
    case kTriggerScriptArray:
        showView(TriggerView);
        tellView(TriggerView, operation);
        break;
    case kControllerArray:
    case kRemoteDeviceArray:
        showView(NetworkView);
        tellView(NetworkView, operation);
        break;
    case kKinetPowerSupplyArray:
    case kUniverseArray:
        showView(PatchView);
        tellView(PatchView, operation);
        break;
    case kInterfaceConfigurationArray:
        showView(InterfaceView);
        break;
    default:
        break;
    }
}

void TanselGUI::editFont(Archive::ObjectId fontNumber)
{
    if (m_fontEditor) {
        // One font editor at a time: a second request shows the open one.
        if (QWidget *dialog = m_fontEditor->window()) {
            dialog->raise();
            dialog->activateWindow();
        }
        return;
    }
    // The dialog lives on the heap: closing its parent window while it runs
    // deletes it, and the guard notices.
    QPointer<QDialog> dialog = new QDialog(activeOrPrimaryWindow());
    dialog->setWindowTitle(tr("Font Editor"));
    dialog->setModal(true);
    auto *layout = new QVBoxLayout(dialog);
    auto *editor = new FontEditorWidget(fontNumber, dialog);
    layout->addWidget(editor);
    m_fontEditor = editor;
    connect(editor, &QObject::destroyed, this, [this, editor] {
        if (m_fontEditor == editor)
            m_fontEditor = nullptr;
    });
    dialog->exec();
    m_fontEditor = nullptr;
    delete dialog.data();
}

void TanselGUI::patchCreated(const QEvent &)
{
    checkGuiThread();
    // The patch sheet belongs to the patch view, which exists whether or not
    // a window shows it.
    tell(QStringLiteral("patch view patch sheet"), "patchCreated");
}

// ---------------------------------------------------------------- relays

void TanselGUI::issuesChanged(const QStringList &, const QStringList &, const QStringList &)
{
    checkGuiThread();
    tellView(TriggerView, "issuesChanged");
}

void TanselGUI::selectedPixtureContainerChanged(qint32)
{
    checkGuiThread();
    tell(QStringLiteral("patch view patch sheet"), "selectedPixtureContainerChanged");
}

void TanselGUI::selectionChanged(const IdChangeSet &, const IdChangeSet &)
{
    checkGuiThread();
    const char *const operation = "selectionChanged";
    tellBrowsers(operation);
    for (int number : {LayoutView, MappingView, PatchView, DaliView, SceneView, InterfaceView, TriggerView,
                       NetworkView})
        tellView(number, operation);
}

void TanselGUI::archiveEditFinished()
{
    checkGuiThread();
    const char *const operation = "archiveEditFinished";
    tell(QLatin1String(kRdmDiscoveryWindow) + QLatin1String(" (refresh)"), operation);
    if (m_rdmDiscovery)
        m_rdmDiscovery->refresh();
    tellView(PatchView, operation, true);
    tellView(TriggerView, operation, true);
    tellView(SimulateView, operation, true);
}
