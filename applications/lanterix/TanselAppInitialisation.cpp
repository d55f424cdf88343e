// The application initialisation: everything the program builds and connects
// once, before the first main window and before any project opens.

#include "applications/lanterix/TanselApp.h"

#include "applications/common/appengine/FixtureLibrary.h"
#include "applications/common/appengine/GoboLibrary.h"
#include "applications/common/appengine/IssueTracker.h"
#include "applications/common/appengine/KinetPowerSupplyLibrary.h"
#include "applications/common/appengine/OnlineFixtureLibrary.h"
#include "applications/lanterix/ProductNames.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/TanselGUI.h"
#include "applications/lanterix/TanselPreferences.h"
#include "applications/lanterix/models/BrowserModel.h"
#include "applications/lanterix/project/LoadMigrations.h"
#include "applications/lanterix/project/ProjectDefaults.h"
#include "applications/lanterix/project/ProjectServices.h"
#include "applications/lanterix/project/TanselEditorProject.h"
#include "applications/lanterix/project/TanselLanterixProject.h"
#include "applications/lanterix/widgets/GradientLibrary.h"
#include "applications/lanterix/widgets/LoadFixupPromptDialogs.h"
#include "components/lx_engine/editor/TanselSelectionManager.h"
#include "components/lx_engine/playback/PlaybackAPI.h"
#include "components/lx_engine/programming/TanselProjectInitialiser.h"
#include "zephon_core/app/BuildStrings.h"
#include "zephon_core/app/ZephonApp.h"
#include "zephon_core/util/ProgressHandler.h"
#include "zephon_core/util/VersionedSettings.h"

#include "os/DebugOutput.h"
#include "os/NetworkInterfaceTable.h"
#include "os/SharedClientInfo.h"

#include <QtCore/QStandardPaths>
#include <QtGui/QAction>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>

namespace {

const QString kDatabaseFileName = QStringLiteral("archive.qeva");

// One weighted range on an optional handler, closed on every way out.
class InitialisationRange
{
public:
    explicit InitialisationRange(ProgressHandler &progress) : m_progress(progress)
    {
        m_progress.beginWeightedRange({4, 2, 1, 3});
    }
    ~InitialisationRange() { m_progress.endRange(); }
    InitialisationRange(const InitialisationRange &) = delete;
    InitialisationRange &operator=(const InitialisationRange &) = delete;
    void advance() { m_progress.advance(); }

private:
    ProgressHandler &m_progress;
};

} // namespace

std::unique_ptr<QMessageBox> TanselApp::gpuLoadFailureBox(QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Critical, QObject::tr("Application error"),
        QObject::tr("The application previously failed to start due to an error attempting to load OpenCL drivers"),
        QMessageBox::Ok, parent);
    box->setInformativeText(tr("Check your graphics driver is up to date. OpenCL has been disabled. You can "
                               "change this in Preferences under the Simulate tab."));
    return box;
}

void TanselApp::initialiseApplication(ProgressHandler &progress)
{
    InitialisationRange range(progress);

    if (m_gpuLoadFailed) {
        gpuLoadFailureBox(activeWindow())->exec();
        TanselPreferences::instance().setValue(TanselPreferences::kOpenClDisabled, true);
    }

    if (uchar *block = sharedClientInfoBlock()) {
        SharedClientProgramInfo info;
        info.applicationName = QLatin1String(kApplicationName);
        info.productName = QLatin1String(kProductName);
        info.makerName = QLatin1String(kMakerName);
        info.projectExtension = QLatin1String(kProjectExtension);
        info.databaseFileName = kDatabaseFileName;
        const SoftwareVersion version = VersionedSettings::kApplicationVersion;
        info.version = {version.major, version.minor, version.patch, version.tag};
        info.buildRevision = buildRevision();
        writeSharedClientProgramInfo(block, info);
    }

    createApplicationActions();

    // A repeated call reads nothing again.
    if (!refreshNetworkInterfaces(false))
        debugPrintf("The network interfaces could not be listed\n");

    const QString documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        + QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/')
        + QCoreApplication::applicationName();
    if (!m_engine)
        m_engine = std::make_unique<TanselAppEngine>();
    m_engine->fill(this, documentsFolder);
    initialiseTransponders(m_engine.get());
    checkUsbEthService();
    range.advance();

    TanselAppEngine *engine = m_engine.get();
    connect(engine->onlineFixtureLibrary.get(), &OnlineFixtureLibrary::newFixtureDownloaded, this,
            [this, engine] { engine->goboLibrary->reload(workingFolderPath()); });
    // An error of the online library opens the issues list.
    connect(engine->onlineFixtureLibrary.get(), &OnlineFixtureLibrary::onlineFixtureLibraryError, this,
            [engine](int code) {
                IssueTracker *tracker = engine->issueTracker.get();
                tracker->setOnlineLibraryError(code);
                tracker->updateShowIssuesVisibility();
                if (QToolButton *button = TanselGUI::toolButtonForAction(tracker->showIssuesAction()))
                    button->click();
            });
    range.advance();

    applyComputeDevicePreference();
    applyLiveVideoPreferences();
    range.advance();

    GradientLibrary::load(builtInGradientFolder(QCoreApplication::applicationDirPath()),
                          documentsFolder + QStringLiteral("/Gradients"));
    BrowserModel::create(engine->guiFeaturesManager.get(), engine->pixtureContainerMap.get());
    // Direct connections: every handler runs inside the signal, on the GUI thread.
    TanselSelectionManager *selection = TanselSelectionManager::instance();
    connect(selection, &SelectionManager::selectionChanged, this, &TanselApp::handleSelectionChange,
            Qt::DirectConnection);
    connect(selection, &TanselSelectionManager::pixtureContainerChanged, this,
            &TanselApp::handleSelectedPixtureContainerChange, Qt::DirectConnection);
    connect(engine->issueTracker.get(), &IssueTracker::issuesChanged, this, &TanselApp::handleIssuesChange,
            Qt::DirectConnection);
    connect(&TanselPreferences::instance(), &Preferences::valueChanged, this, &TanselApp::handlePreferenceValueChange,
            Qt::DirectConnection);
    PlaybackAPI::setTestOptions(m_playbackTest.dumpToFile, m_playbackTest.singleStep, m_playbackTest.noWaits,
                                m_playbackTest.dumpLengthCs);
}

