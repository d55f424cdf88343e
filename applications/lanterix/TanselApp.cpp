#include "applications/lanterix/TanselApp.h"

#include "applications/common/appengine/CustomFixtureUrlHandler.h"
#include "applications/common/appengine/IssueTracker.h"
#include "applications/common/appengine/ObjectEditRequestEvent.h"
#include "applications/common/comms/TimecodeStateChangeEvent.h"
#include "applications/lanterix/ApplicationLaunchedEvent.h"
#include "applications/lanterix/ComputeDeviceInfo.h"
#include "applications/lanterix/ProductNames.h"
#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/TanselAppFanOut.h"
#include "applications/lanterix/TanselAppHooks.h"
#include "applications/lanterix/TanselChangeSubscriptions.h"
#include "applications/lanterix/TanselCommandLine.h"
#include "applications/lanterix/TanselGUI.h"
#include "applications/lanterix/TanselPreferences.h"
#include "applications/lanterix/TanselWindow.h"
#include "applications/lanterix/commands/ObjectCreatedEvent.h"
#include "applications/lanterix/commands/PatchCreatedEvent.h"
#include "applications/lanterix/models/ComputeDeviceModel.h"
#include "applications/lanterix/models/ControllerUniverseData.h"
#include "applications/lanterix/project/LanterixProjectInitialiser.h"
#include "applications/lanterix/project/ProjectCommit.h"
#include "applications/lanterix/project/TanselLanterixProject.h"
#include "applications/lanterix/util/DeveloperMode.h"
#include "applications/lanterix/widgets/InterfaceManager.h"
#include "applications/lanterix/widgets/NewProjectWizard.h"
#include "applications/lanterix/widgets/OutsideResourcesMessagePrompt.h"
#include "applications/lanterix/widgets/TanselStyle.h"
#include "components/lx_engine/output/UniverseKey.h"
#include "components/lx_engine/playback/DummyKernelManager.h"
#include "components/lx_engine/playback/KernelManager.h"
#include "components/lx_engine/playback/KernelManagerLoader.h"
#include "components/lx_engine/playback/LiveVideoIn.h"
#include "components/lx_engine/playback/TextSlotRegistry.h"
#include "components/lx_engine/programming/presets/TimelineBuilder.h"
#include "zephon_core/app/BuildStrings.h"
#include "zephon_core/app/DatabaseBuildInfo.h"
#include "zephon_core/app/FileOpenedEvent.h"
#include "zephon_core/app/SplashScreen.h"
#include "zephon_core/app/TanselBaseProject.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/io/ApplicationPaths.h"
#include "zephon_core/util/ProgressHandler.h"
#include "zephon_core/util/VersionedSettings.h"

#include "os/DebugOutput.h"
#include "os/Log.h"
#include "os/LogFile.h"
#include "os/ServiceStatusQuery.h"
#include "os/SharedClientInfo.h"

#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QResource>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtCore/QTimerEvent>
#include <QtGui/QDesktopServices>
#include <QtGui/QFontDatabase>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QToolButton>

#include <cstdio>
#include <limits>

namespace {

constexpr int kImageAllocationLimitMb = 1024;
const QString kThemeMountPoint = QStringLiteral("/theme");
const QString kLogFolderKey = QStringLiteral("LogFolder");

// The running program's version.
constexpr SoftwareVersion kProgramVersion = VersionedSettings::kApplicationVersion;

// The text-area margins of the splash image, in the order of SplashScreen's
// setters: message top, message margin, progress top, progress margin.
constexpr int kSplashMessageTop = 184;
constexpr int kSplashMessageMargin = 24;
constexpr int kSplashProgressTop = 136;
constexpr int kSplashProgressMargin = 84;

// The primary main window, or null while none exists.
QWidget *primaryMainWindow()
{
    const TanselGUI *gui = TanselGUI::instance();
    return gui ? gui->primaryWindow() : nullptr;
}

} // namespace

TanselApp::TanselApp(int &argc, char **argv)
    : ZephonApp(argc, argv)
{
    QCoreApplication::setOrganizationName(QLatin1String(kOrganisationName));
    QCoreApplication::setApplicationName(QLatin1String(kApplicationName));

    TanselCommandLine commandLine;
    const TanselCommandLine::Options options = commandLine.process(QCoreApplication::arguments());

    qRegisterMetaType<Rdm::UniverseKey>("Rdm::UniverseKey");

    QDesktopServices::setUrlHandler(QLatin1String(kCustomFixtureUrlScheme), customFixtureUrlHandler(),
                                    "openCustomFixtureFile");

    installKernelManager(options.disableOpenCl);

    if (options.developer)
        setDeveloperMode(true);

    QImageReader::setAllocationLimit(kImageAllocationLimitMb);

    if (isDeveloperMode() && !options.themeResourcePath.isEmpty())
        registerThemeResource(options.themeResourcePath);

    applySearchPaths();
    loadApplicationFonts();
    applyStyle();
    registerFirmwareSearchPath();

    if (!options.noSplash)
        showSplashScreen();

    if (options.dumpToFile) {
        m_playbackTest.dumpToFile = true;
        m_playbackTest.dumpLengthCs = options.dumpLengthCs;
    }
    m_playbackTest.singleStep = options.singleStep;
    m_playbackTest.noWaits = options.noWaits;

    if (options.maximise) {
        QTimer::singleShot(0, this, [] {
            if (QWidget *window = primaryMainWindow())
                window->showMaximized();
        });
    }

    // The launch outranks everything queued at normal priority, so the main
    // window exists before it is maximised and before the project opens.
    QCoreApplication::postEvent(this, new ApplicationLaunchedEvent, 1);
    if (!options.projectPath.isEmpty())
        QCoreApplication::postEvent(this, new FileOpenedEvent(projectPathToOpen(options.projectPath)), 0);

    // The one-second tick tells the text slots of time and date.
    m_timeTick.setSlotChanged([](const QString &slot) { TextSlotRegistry::instance().notifySlotChanged(slot); });

    openLogFile();
}

TanselApp::~TanselApp()
{
    // An open project leaves the services while they all still exist.
    if (project())
        closeProjectNow(nullptr);
    // The windows go first: closing the primary one stores its geometry.
    TanselGUI::destroyInstance();
    if (m_splashScreen)
        delete m_splashScreen.data();
    releaseKernelManager();
    QDesktopServices::unsetUrlHandler(QLatin1String(kCustomFixtureUrlScheme));
    deleteCustomFixtureUrlHandler();
    m_changeSubscriptions.clear();
    m_engine.reset();
}

QString TanselApp::projectPathToOpen(const QString &commandLinePath)
{
    return commandLinePath.isEmpty() ? QString() : QFileInfo(commandLinePath).absoluteFilePath();
}

TanselApp *TanselApp::instance()
{
    return qobject_cast<TanselApp *>(QCoreApplication::instance());
}

void TanselApp::installKernelManager(bool disabledOnCommandLine)
{
    // The preference is read only when the command line leaves the choice open.
    const bool disabled = disabledOnCommandLine
        || TanselPreferences::instance().value(TanselPreferences::kOpenClDisabled).toBool();
    if (disabled)
        useDummyKernelManager();
    else if (!loadOpenClKernelManager(&TanselApp::gpuLogCallback))
        m_gpuLoadFailed = true;
}

void TanselApp::gpuLogCallback(void *, const char *format, va_list arguments)
{
    debugVPrintf(format, arguments);
}

// ---------------------------------------------------------------- look

void TanselApp::registerThemeResource(const QString &path)
{
    if (!QResource::registerResource(path, kThemeMountPoint)) {
        debugPrintf("Cannot register the theme resource file %s\n", qPrintable(path));
        return;
    }
    m_developerThemePath = themeResourceRoot(path);
}

QString TanselApp::themeResourceRoot(const QString &resourceFilePath)
{
    return kThemeMountPoint + QLatin1Char('/') + QFileInfo(resourceFilePath).baseName();
}

QStringList TanselApp::resourceSearchPaths(const QString &developerThemePath, const QString &theme)
{
    QStringList paths{QStringLiteral(":/")};
    if (!theme.isEmpty())
        paths.prepend(QStringLiteral(":/") + theme);
    if (!developerThemePath.isEmpty())
        paths.prepend(QLatin1Char(':') + developerThemePath);
    return paths;
}

void TanselApp::applySearchPaths()
{
    const QString theme = TanselPreferences::instance().value(TanselPreferences::kTheme).toString();
    const QStringList paths = resourceSearchPaths(m_developerThemePath, theme);
    QDir::setSearchPaths(QStringLiteral("qlby"), paths);
    QDir::setSearchPaths(QStringLiteral("zephon"), paths);
}

void TanselApp::loadApplicationFonts()
{
    QDirIterator fonts(QStringLiteral("qlby:/fonts"));
    while (fonts.hasNext()) {
        QFile file(fonts.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QFontDatabase::addApplicationFontFromData(file.readAll());
    }
    // applyStyle, which follows, makes it the application font.
    m_applicationFont = QFont(QStringLiteral("Noto Sans"));
}

void TanselApp::applyStyle()
{
    QPixmapCache::clear();
    auto *style = new TanselStyle;
    QApplication::setPalette(style->standardPalette());
    QApplication::setStyle(style);
    QApplication::setFont(m_applicationFont);
    TanselGUI::refreshStyle();
    if (m_engine && m_engine->initialised && m_engine->interfaceManager)
        m_engine->interfaceManager->refreshPreviews();
}

QString TanselApp::splashMessage(const QString &versionText, const QString &buildDate)
{
    return QStringLiteral("Version %1\n").arg(versionText) + QChar(0x00A9) + QLatin1Char(' ') + buildDate.right(4)
        + QLatin1Char(' ') + QLatin1String(kOrganisationName);
}

void TanselApp::showSplashScreen()
{
    if (m_splashScreen)
        return;
    const QPixmap image(QStringLiteral("qlby:/splash.png"));
    m_splashScreen = new SplashScreen(image, Qt::WindowStaysOnTopHint);
    m_splashScreen->setMessageTop(kSplashMessageTop);
    m_splashScreen->setMessageMargin(kSplashMessageMargin);
    m_splashScreen->setProgressTop(kSplashProgressTop);
    m_splashScreen->setProgressMargin(kSplashProgressMargin);
    m_splashScreen->setMessageFont(m_applicationFont);
    m_splashScreen->showMessage(splashMessage(kProgramVersion.toString(), buildDate()),
                                Qt::AlignBottom | Qt::AlignHCenter, QColor(QLatin1String(kSplashTextColour)));
    m_splashScreen->show();
}

// ---------------------------------------------------------------- log file

QString TanselApp::logFolderFromSetting(const QString &setting)
{
    if (setting.isEmpty()) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
            + QLatin1Char('/') + QLatin1String(kOrganisationName) + QLatin1Char('/')
            + QLatin1String(kApplicationName) + QStringLiteral("/Logs");
        QDir().mkpath(folder);
        return folder;
    }
    const QFileInfo named(setting);
    if (named.isDir())
        return setting;
    return named.absolutePath();
}

QString TanselApp::logFileName(const QDateTime &localTime)
{
    return QLocale::c().toString(localTime, QStringLiteral("ddd_MMMM_d_yyyy_hh_mm_ss")) + QStringLiteral(".log");
}

std::unique_ptr<LogFile> TanselApp::startLogFile(const SoftwareVersion &version, const QString &folderSetting,
                                                  const QDateTime &localTime)
{
    if (!version.isPreRelease())
        return nullptr;
    const QString path = logFolderFromSetting(folderSetting) + QLatin1Char('/') + logFileName(localTime);
    std::unique_ptr<LogFile> file = ::openLogFile(path, false);
    logPrintf(0, 0, "%s %s started", kShortProductName, qPrintable(version.toString()));
    return file;
}

void TanselApp::openLogFile()
{
    if (!kProgramVersion.isPreRelease())
        return;
    const QString setting = VersionedSettings::instance().value(kLogFolderKey).toString();
    std::unique_ptr<LogFile> previous = std::move(m_logFile);
    closeLogFile(std::move(previous));
    m_logFile = startLogFile(kProgramVersion, setting, QDateTime::currentDateTime());
}

// ---------------------------------------------------------------- events

bool TanselApp::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == TimelineBuilder::QueueEvent::eventType()) {
        TanselAppFanOut::buildQueueStateChanged(m_rebuildProgressAction,
                                                static_cast<TimelineBuilder::QueueEvent *>(event)->isBusy(),
                                                m_fanOutObserver);
    } else if (type == ObjectCreatedEvent::eventType()) {
        TanselAppFanOut::objectCreated(m_engine.get(), TanselGUI::instance(), *static_cast<ObjectCreatedEvent *>(event),
                                       m_fanOutObserver);
    } else if (type == ObjectEditRequestEvent::eventType()) {
        TanselAppFanOut::objectEditRequested(m_engine.get(), TanselGUI::instance(),
                                             *static_cast<ObjectEditRequestEvent *>(event), m_fanOutObserver);
    } else if (type == PatchCreatedEvent::eventType()) {
        TanselAppFanOut::patchCreated(TanselGUI::instance(), *event, m_fanOutObserver);
    } else if (type == ApplicationLaunchedEvent::eventType()) {
        launchApplication();
        return true;
    } else if (type == TimecodeStateChangeEvent::eventType()) {
        const auto *timecode = static_cast<TimecodeStateChangeEvent *>(event);
        TanselAppFanOut::timecodeStateChanged(m_engine.get(), timecode->busId(), timecode->isRunning(),
                                              m_fanOutObserver);
    }
    // The framework handles the file-opened and run-on-main events and hands
    // everything else to the toolkit.
    return ZephonApp::event(event);
}

void TanselApp::launchApplication()
{
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    ProgressHandler localProgress;
    ProgressHandler &progress = m_splashScreen ? static_cast<ProgressHandler &>(*m_splashScreen) : localProgress;
    progress.beginWeightedRange({3, 1});
    launch(progress);
    progress.advance();
    TanselGUI::createInstance(m_engine.get(), m_engine ? m_engine->guiFeaturesManager.get() : nullptr, progress);
    if (m_splashScreen) {
        m_splashScreen->hide();
        m_splashScreen->deleteLater();
        m_splashScreen = nullptr;
    }
    progress.endRange();
    openIssuesWhenReported();
    // One line once the primary window is shown and the events the launch
    // queued have run: whoever watches the output (start-up timings) reads
    // it as "ready for the user".
    QTimer::singleShot(0, this, [] {
        if (const QWidget *window = primaryMainWindow(); window && window->isVisible())
            debugPrintf("Primary window idle\n");
    });
}

void TanselApp::openIssuesWhenReported()
{
    IssueTracker *tracker = m_engine ? m_engine->issueTracker.get() : nullptr;
    if (!tracker || !tracker->hasSomethingToReport())
        return;
    if (QToolButton *button = TanselGUI::toolButtonForAction(tracker->showIssuesAction()))
        button->click();
}

// ---------------------------------------------------------------- change slots

void TanselApp::handleSelectionChange(const IdChangeSet &deselected, const IdChangeSet &selected)
{
    TanselAppFanOut::selectionChanged(m_engine.get(), TanselGUI::instance(), deselected, selected, m_fanOutObserver);
}

void TanselApp::handleSelectedPixtureContainerChange(Archive::ObjectId pixtureContainerId)
{
    TanselAppFanOut::selectedPixtureContainerChanged(m_engine.get(), TanselGUI::instance(), pixtureContainerId,
                                                     m_fanOutObserver);
}

void TanselApp::handlePreferenceValueChange(unsigned id, const QVariant &)
{
    switch (id) {
    case TanselPreferences::kTheme:
        applySearchPaths();
        applyStyle();
        break;
    case TanselPreferences::kSimulateTestPattern:
    case TanselPreferences::kSimulateTestPatternFrameSize:
    case TanselPreferences::kSimulateTestPatternRepeat:
    case TanselPreferences::kSimulateTestPatternGridExponent:
        applyLiveVideoPreferences();
        break;
    default:
        break;
    }
}

void TanselApp::handleIssuesChange(const QStringList &gainedIssues, const QStringList &changedIssues,
                                   const QStringList &clearedIssues)
{
    TanselAppFanOut::issuesChanged(TanselGUI::instance(), gainedIssues, changedIssues, clearedIssues,
                                   m_fanOutObserver);
}

// ---------------------------------------------------------------- live video, compute devices, service

void TanselApp::applyLiveVideoPreferences()
{
    applyLiveVideoPreferences(TanselPreferences::instance(), LiveVideoIn::instance());
}

void TanselApp::applyLiveVideoPreferences(const Preferences &preferences, LiveVideoIn &source)
{
    constexpr double kFixedPointOne = 65536.0;
    const quint32 pattern = preferences.value(TanselPreferences::kSimulateTestPattern).toUInt();
    qint32 parameter = 0;
    if (pattern == 0) {
        const double scaled =
            preferences.value(TanselPreferences::kSimulateTestPatternRepeat).toDouble() * kFixedPointOne;
        // A stored value out of range must not make the conversion undefined.
        parameter = qint32(qBound<double>(std::numeric_limits<qint32>::min(), scaled, std::numeric_limits<qint32>::max()));
    } else if (pattern <= 3) {
        parameter = preferences.value(TanselPreferences::kSimulateTestPatternGridExponent).toInt();
    } else {
        return;
    }
    const QSize size = preferences.value(TanselPreferences::kSimulateTestPatternFrameSize).toSize();
    const auto side = [](int length) { return quint16(qBound(0, length, 0xFFFF)); };
    source.writeTestPattern(side(size.width()), side(size.height()), LiveVideoIn::kRgbFormat, pattern, parameter);
}

void TanselApp::selectComputeDevice(KernelManager &manager, ComputeDeviceModel &model,
                                    const ComputeDeviceInfo &preferred)
{
    model.setDevices(manager.devices());
    ComputeDeviceInfo chosen;
    const QModelIndex found = model.indexOfDevice(preferred);
    if (found.isValid())
        chosen = found.data(ComputeDeviceModel::kInfoRole).value<ComputeDeviceInfo>();
    // "Auto-detect" (which an empty preference finds) reads as the empty identity.
    if (chosen.platformIndex < 0 || chosen.deviceIndex < 0) {
        constexpr int kFirstDeviceRow = 1; // row 0 is "Auto-detect"
        chosen = model.index(kFirstDeviceRow).data(ComputeDeviceModel::kInfoRole).value<ComputeDeviceInfo>();
    }
    if (chosen.platformIndex >= 0 && chosen.deviceIndex >= 0)
        manager.initialise(chosen.platformIndex, chosen.deviceIndex);
}

void TanselApp::applyComputeDevicePreference()
{
    KernelManager *manager = currentKernelManager();
    if (!manager)
        return;
    const ComputeDeviceInfo preferred =
        TanselPreferences::instance().value(TanselPreferences::kSimulateComputeDevice).value<ComputeDeviceInfo>();
    selectComputeDevice(*manager, *ComputeDeviceModel::instance(), preferred);
}

QString TanselApp::builtInGradientFolder(const QString &applicationFolder)
{
    const QString resources = TanselAppEngine::applicationFolderPath(applicationFolder, QStringLiteral("resources"));
    // Without a resources folder there is no built-in folder (never "/gradient"
    // at the root of the file system).
    return resources.isEmpty() ? QString() : resources + QStringLiteral("/gradient");
}

QString TanselApp::installedUsbEthServiceVersion()
{
    const QSettings serviceSettings{QLatin1String(kOrganisationName), QLatin1String(kUsbEthServiceName)};
    return serviceSettings.value(QStringLiteral("UsbEthServiceVersion")).toString();
}

bool TanselApp::usbEthServiceFlag(const QString &installedVersion, const std::function<bool()> &isRunning)
{
    return !installedVersion.isEmpty() && !isRunning();
}

void TanselApp::checkUsbEthService()
{
    IssueTracker *tracker = m_engine ? m_engine->issueTracker.get() : nullptr;
    if (!tracker)
        return;
    if (!TanselPreferences::instance().value(TanselPreferences::kShowUsbEthServiceError).toBool())
        return;
    tracker->setUsbEthServiceFlag(usbEthServiceFlag(installedUsbEthServiceVersion(), &TanselApp::isUsbEthServiceRunning));
    tracker->updateShowIssuesVisibility();
}

// ---------------------------------------------------------------- project hooks

QString TanselApp::projectFileExtension() const
{
    return QLatin1String(kProjectExtension);
}

std::unique_ptr<ArchiveProject> TanselApp::createProject(bool keepFolder)
{
    return std::make_unique<TanselLanterixProject>(m_engine.get(), keepFolder);
}

Archive::OpenParams TanselApp::databaseOpenParams(const QString &workingFolderPath, bool existing)
{
    Archive::OpenParams params;
    params.path = workingFolderPath + QLatin1Char('/') + QLatin1String(TanselBaseProject::kDatabaseFolderName);
    params.version = Archive::kCurrentFormatVersion;
    params.mustExist = existing;
    writeDatabaseBuildInfo(params.headerBlob);
    return params;
}

Archive::DatabaseId TanselApp::createProjectDatabase()
{
    return Archive::createDatabase(makeProjectFormatInfo(kProjectQuietAutoSaveMs, kProjectMaxAutoSaveMs),
                                   projectSectionTable());
}

SoftwareVersion TanselApp::storedSoftwareVersion(const Archive::OpenParams &params)
{
    QDataStream stream(params.headerBlob);
    DatabaseBuildInfo info;
    if (!readDatabaseBuildInfo(stream, info))
        debugPrintf("The database's build block is damaged; its version reads as %s\n",
                    qPrintable(info.softwareVersion.toString()));
    return info.softwareVersion;
}

quint16 TanselApp::currentFormatVersion() const
{
    return Archive::kCurrentFormatVersion;
}

const std::vector<TransponderSubscription> &TanselApp::changeSubscriptions() const
{
    return m_changeSubscriptions;
}

void TanselApp::initialiseTransponders(TanselAppEngine *engine)
{
    m_changeSubscriptions = TanselChangeSubscriptions::build(this, [engine] { return engine; });
}

bool TanselApp::handleOpenFailure(const Archive::OpenParams &params, const Archive::archive_exception &,
                                  MessageHandler &handler)
{
    return TanselAppHooks::explainOpenFailure(params.headerBlob, buildDate(), handler);
}

void TanselApp::moveDatabaseToFolder(const QString &workingFolderPath, const QUuid &uuid,
                                     Archive::DatabaseId databaseId)
{
    TanselAppHooks::moveDatabase(workingFolderPath, uuid, databaseId);
}

Archive::DatabaseId TanselApp::createArchiveDatabase(const QString &workingFolderPath, const QUuid &uuid,
                                                     MessageHandler &handler)
{
    return TanselAppHooks::createArchiveDatabase(workingFolderPath, uuid, handler);
}

bool TanselApp::commitProject(CommitType type, const QString &path, ArchiveProject &project,
                              MessageHandler &handler) const
{
    // Files the project names outside itself, never accepted here, are
    // shown to the user before the save copies them in.
    OutsideResourcesMessagePrompt outsideResources;
    return commitProjectForSave(type, path, project, workingFolderPath(), handler, {&outsideResources});
}

void TanselApp::projectIdentityChanged(const QString &workingFolderPath, const QUuid &uuid)
{
    // No block exists when no crash client runs.
    writeSharedClientProject(sharedClientInfoBlock(), workingFolderPath, uuid);
    // Project files carry the web interface's private key with the default
    // file mode: the working folder just opened or moved to keeps it
    // readable by its owner only.
    if (!workingFolderPath.isEmpty() && !restrictCertificateKey(workingFolderPath))
        debugPrintf("The private key %s/%s could not be made readable by its owner only\n",
                    qUtf8Printable(workingFolderPath), ProjectCommit::kCertificateKeyPath);
}

// ---------------------------------------------------------------- controller saves

void TanselApp::setControllerSaveServices(ControllerSaveServices services)
{
    m_controllerSaveServices = std::move(services);
    m_controllerSaveServices.guiReceiver = this;
}

bool TanselApp::saveProjectForController(quint32 controllerNumber, quint32 manifestNumber, QIODevice *device,
                                         const TanselProjectHeader *header, const NodeKey &controller,
                                         quint32 resourceMask, quint64 &bytesWritten, ProgressHandler &progress)
{
    bytesWritten = 0;
    auto *open = dynamic_cast<TanselLanterixProject *>(project());
    if (!open || !isProjectOpen())
        return false;
    ControllerSaveServices services = m_controllerSaveServices;
    services.guiReceiver = this;
    QString errorText;
    const bool saved = ::saveProjectForController(*open, controllerNumber, manifestNumber, device, header,
                                                  controller, resourceMask, bytesWritten, progress, services,
                                                  &errorText);
    if (!saved && !errorText.isEmpty())
        debugPrintf("The project for controller %u was not saved: %s\n", controllerNumber, qUtf8Printable(errorText));
    return saved;
}

// ---------------------------------------------------------------- frame hooks

void TanselApp::onProjectModified(bool modified)
{
    // The frame has already set the project's mark, which the next commit
    // reads to append a provenance record.
    if (TanselGUI *gui = TanselGUI::instance())
        gui->setWindowsModified(modified);
}

ProgressHandler TanselApp::createProgressHandler()
{
    if (TanselGUI *gui = TanselGUI::instance())
        return gui->progressHandler();
    return ZephonApp::createProgressHandler();
}

std::unique_ptr<ArchiveProjectInitialiser> TanselApp::createProjectInitialiser()
{
    const bool altHeld = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    const bool wizardPreference =
        TanselPreferences::instance().value(TanselPreferences::kShowNewProjectWizard).toBool();
    return makeNewProjectInitialiser(altHeld, wizardPreference, [this](LanterixProjectInitialiser &initialiser) {
        NewProjectWizard wizard(m_engine.get(), activeWindow());
        return wizard.run(initialiser);
    });
}

void TanselApp::currentDatabaseChanged(Archive::DatabaseId databaseId)
{
    if (TanselGUI *gui = TanselGUI::instance())
        gui->setCurrentDatabase(databaseId);
}

void TanselApp::onArchiveEdit()
{
    TanselAppFanOut::archiveEditFinished(m_engine.get(), TanselGUI::instance(), {});
}

// ---------------------------------------------------------------- events of the toolkit

bool TanselApp::notify(QObject *receiver, QEvent *event)
{
    return m_eventSteering.notify(receiver, event, [this](QObject *target, QEvent *steered) {
        return ZephonApp::notify(target, steered);
    });
}

void TanselApp::timerEvent(QTimerEvent *event)
{
    if (m_tickTimerId == 0 || event->timerId() != m_tickTimerId) {
        ZephonApp::timerEvent(event);
        return;
    }
    m_timeTick.tick(QDateTime::currentDateTime());
}

bool TanselApp::isUsbEthServiceRunning()
{
    constexpr int kServiceQueryTimeoutMs = 30000;
    return ServiceStatusQuery(QLatin1String(kUsbEthServiceName)).isRunning(kServiceQueryTimeoutMs);
}
