#include "zephon_core/app/ZephonApp.h"

#include "zephon_core/app/ArchiveCommand.h"
#include "zephon_core/app/ArchiveProject.h"
#include "zephon_core/app/ArchiveProjectInitialiser.h"
#include "zephon_core/app/FileOpenedEvent.h"
#include "zephon_core/app/MessageBoxMessageHandler.h"
#include "zephon_core/app/RunOnMainEvent.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayTransponder.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectTransponder.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/archive/VersionException.h"
#include "zephon_core/util/PersistentRecentFiles.h"
#include "zephon_core/util/ProgressHandler.h"
#include "zephon_core/util/RememberedFileDialogs.h"
#include "zephon_core/util/ToolTipWithShortcut.h"
#include "zephon_core/util/VersionedSettings.h"

#include "os/DebugOutput.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtGui/QAction>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <map>

namespace {

constexpr qint64 kProgressDelayMs = 1000;
const QString kLastProjectKey = QStringLiteral("File/LastProject");

// The running program's version, stored in projects it saves.
constexpr SoftwareVersion kRunningVersion = VersionedSettings::kApplicationVersion;

// The generic translation context of the unknown-error box.
QString genericText(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

// Shows a box with `title`, `text` and `informative` and waits for the user;
// message-box hooks installed by tests receive it.
void showMessageBox(const QString &title, const QString &text, const QString &informative)
{
    MessageBoxMessageHandler(title, text).message(informative);
}

// One progress range of an operation when a handler is given: opened at
// construction, closed by end() or at the latest when the scope is left.
class OperationRange
{
public:
    OperationRange(ProgressHandler *progress, const std::vector<quint64> &weights)
        : m_progress(progress)
    {
        if (m_progress)
            m_progress->beginWeightedRange(weights, kProgressDelayMs);
    }
    OperationRange(ProgressHandler *progress, quint64 steps)
        : m_progress(progress)
    {
        if (m_progress)
            m_progress->beginRange(steps, kProgressDelayMs);
    }
    ~OperationRange() { end(); }
    OperationRange(const OperationRange &) = delete;
    OperationRange &operator=(const OperationRange &) = delete;

    void advance()
    {
        if (m_progress && m_open)
            m_progress->advance();
    }
    void end()
    {
        if (m_progress && m_open)
            m_progress->endRange();
        m_open = false;
    }

private:
    ProgressHandler *m_progress;
    bool m_open = true;
};

QString idText(qint64 id)
{
    return id == -1 ? QStringLiteral("INVALID") : QString::number(id);
}

} // namespace

ZephonApp::ZephonApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    QDir::setSearchPaths(QStringLiteral("zephon"), {QStringLiteral(":/")});
    installEditCallbacks();
    m_databaseCallbacks.editFinished = [this](Archive::DatabaseId databaseId) { editFinished(databaseId); };
    createStandardActions();
}

ZephonApp::~ZephonApp()
{
    ArchiveCommand::setProjectModifiedCallback({});
    ArchiveCommand::setEditErrorCallback({});
    setProject(nullptr);
    m_objectTransponders.clear();
    m_arrayTransponders.clear();
}

ZephonApp *ZephonApp::instance()
{
    return qobject_cast<ZephonApp *>(QCoreApplication::instance());
}

void ZephonApp::installEditCallbacks()
{
    ArchiveCommand::setProjectModifiedCallback([this] { setProjectModified(true); });
    ArchiveCommand::setEditErrorCallback([](const QString &what, const Archive::archive_exception &error) {
        showArchiveErrorBox(tr("Edit error"), tr("An internal error occurred when editing via %1").arg(what),
                            error);
    });
    // Captures nothing of the application, so it may outlive it.
    ArchiveCommand::setUnknownEditErrorCallback([](const QString &what) {
        showMessageBox(genericText("Edit error"), genericText("An unknown error occurred when editing via:"),
                       what);
    });
}

void ZephonApp::createStandardActions()
{
    const auto make = [this](QKeySequence::StandardKey key, bool enabled) {
        auto *action = new QAction(this);
        if (key != QKeySequence::UnknownKey)
            action->setShortcut(key);
        action->setEnabled(enabled);
        return action;
    };
    m_newProjectAction = make(QKeySequence::New, true);
    m_newProjectAction->setShortcutContext(Qt::WindowShortcut);
    m_openProjectAction = make(QKeySequence::Open, true);
    m_saveProjectAction = make(QKeySequence::Save, false);
    m_saveProjectAsNewAction = make(QKeySequence::SaveAs, false);
    m_archiveProjectAction = make(QKeySequence::UnknownKey, false);
    m_closeProjectAction = make(QKeySequence::Close, false);
    m_quitAction = make(QKeySequence::Quit, true);
    m_quitAction->setMenuRole(QAction::QuitRole);
    m_preferencesAction = make(QKeySequence::Preferences, true);
    m_preferencesAction->setMenuRole(QAction::PreferencesRole);
    m_aboutAction = make(QKeySequence::UnknownKey, true);
    m_aboutAction->setMenuRole(QAction::AboutRole);
    m_helpAction = make(QKeySequence::HelpContents, true);

    connect(m_newProjectAction, &QAction::triggered, this, [this] { newProject(); });
    connect(m_openProjectAction, &QAction::triggered, this, [this] { openProject(); });
    connect(m_saveProjectAction, &QAction::triggered, this, [this] { saveProject(); });
    connect(m_saveProjectAsNewAction, &QAction::triggered, this, [this] { saveProjectAsNew(); });
    connect(m_archiveProjectAction, &QAction::triggered, this, [this] { archiveProject(); });
    connect(m_closeProjectAction, &QAction::triggered, this, [this] { closeProject(); });
    connect(m_quitAction, &QAction::triggered, this, [this] { quit(); });

    retranslateStandardActions();
}

void ZephonApp::retranslateStandardActions()
{
    m_newProjectAction->setText(standardText(0));
    m_openProjectAction->setText(standardText(1));
    m_saveProjectAction->setText(standardText(2));
    m_saveProjectAsNewAction->setText(standardText(3));
    m_archiveProjectAction->setText(standardText(4));
    m_closeProjectAction->setText(standardText(5));
    m_quitAction->setText(tr("Exit"));
    m_preferencesAction->setText(tr("Preferences..."));
    m_helpAction->setText(tr("Help"));
    m_aboutAction->setText(standardText(28));

    for (QAction *action : {m_newProjectAction, m_openProjectAction, m_saveProjectAction, m_saveProjectAsNewAction,
                            m_archiveProjectAction, m_closeProjectAction, m_quitAction, m_preferencesAction,
                            m_helpAction}) {
        // An empty tooltip reads as the action's text, to which the shortcut is added.
        action->setToolTip(QString());
        setToolTipWithShortcut(action, QKeySequence(), QString());
    }
}

void ZephonApp::launch(ProgressHandler &progress)
{
    m_recentFiles = new PersistentRecentFiles(QStringLiteral("File/RecentFile"), 5, this);
    m_recentFiles->restore();
    connect(m_recentFiles, &RecentFiles::triggered, this, &ZephonApp::openRecentProject);
    initialiseApplication(progress);
    m_launched = true;
}

bool ZephonApp::event(QEvent *event)
{
    if (event->type() == RunOnMainEvent::eventType()) {
        static_cast<RunOnMainEvent *>(event)->run();
        return true;
    }
    if (event->type() == FileOpenedEvent::eventType()) {
        const QString path = static_cast<FileOpenedEvent *>(event)->path();
        if (!path.isEmpty()) {
            ProgressHandler progress = createProgressHandler();
            if (!openProjectFile(path, nullptr, &progress) && !isProjectOpen()) {
                setProjectActionsEnabled(false);
                currentDatabaseChanged(Archive::kNoDatabase);
            }
        }
        return true;
    }
    return QApplication::event(event);
}

// ---------------------------------------------------------------- state

bool ZephonApp::isProjectOpen() const
{
    return m_project && m_project->databaseId() != Archive::kNoDatabase;
}

QString ZephonApp::projectPath() const
{
    return isProjectOpen() ? m_project->projectPath() : QString();
}

SoftwareVersion ZephonApp::projectVersion() const
{
    return isProjectOpen() ? SoftwareVersion::fromUInt32(quint32(m_project->savedByVersion())) : SoftwareVersion();
}

QString ZephonApp::workingFolderPath() const
{
    return isProjectOpen() ? m_project->folderPath() : QString();
}

void ZephonApp::setProjectModified(bool modified)
{
    if (m_project)
        m_project->setModified(modified);
    m_saveProjectAction->setEnabled(modified);
    onProjectModified(modified);
    Q_EMIT projectModifiedChanged(modified);
}

void ZephonApp::setProject(std::unique_ptr<ArchiveProject> project)
{
    m_hasProject = project != nullptr;
    m_project = std::move(project);
}

void ZephonApp::setProjectActionsEnabled(bool enabled)
{
    m_saveProjectAsNewAction->setEnabled(enabled);
    m_archiveProjectAction->setEnabled(enabled);
    m_closeProjectAction->setEnabled(enabled);
}

void ZephonApp::editFinished(Archive::DatabaseId)
{
    if (!m_hasProject)
        return;
    if (QThread::currentThread() == thread())
        onArchiveEdit();
    else
        QMetaObject::invokeMethod(this, &ZephonApp::onArchiveEdit, Qt::QueuedConnection);
}

// ---------------------------------------------------------------- transponders

void ZephonApp::buildTransponders()
{
    for (const TransponderSubscription &subscription : changeSubscriptions()) {
        if (subscription.isArraySubscription()) {
            auto transponder = std::make_unique<Archive::ArrayTransponder>(subscription.arrayId);
            if (subscription.slotSignature)
                connect(transponder.get(), SIGNAL(arrayChanged(Archive::ArrayChangeSignal)), this,
                        subscription.slotSignature);
            else if (subscription.arrayCallback)
                transponder->setCallback(subscription.arrayCallback);
            m_arrayTransponders[subscription.arrayId] = std::move(transponder);
        } else {
            const auto objectId = quint32(subscription.objectId);
            auto transponder = std::make_unique<Archive::ObjectTransponder>(subscription.arrayId, objectId);
            if (subscription.slotSignature)
                connect(transponder.get(), SIGNAL(objectChanged(Archive::ObjectChangeSignal)), this,
                        subscription.slotSignature);
            else if (subscription.objectCallback)
                transponder->setCallback(subscription.objectCallback);
            m_objectTransponders[{subscription.arrayId, objectId}] = std::move(transponder);
        }
    }
}

void ZephonApp::clearTransponders()
{
    m_objectTransponders.clear();
    m_arrayTransponders.clear();
}

// ---------------------------------------------------------------- messages

QString ZephonApp::archiveErrorDetails(const Archive::archive_exception &exception)
{
    return Archive::errorText(exception.code()) + u'\n'
        + tr("Database %1 Array %2 Object %3")
              .arg(idText(exception.databaseId()), idText(qint32(exception.arrayId())),
                   idText(qint32(exception.objectId())));
}

void ZephonApp::showArchiveErrorBox(const QString &title, const QString &text,
                                    const Archive::archive_exception &exception)
{
    showMessageBox(title, text, archiveErrorDetails(exception));
}

// ---------------------------------------------------------------- default hooks

void ZephonApp::onProjectModified(bool) {}

QString ZephonApp::standardText(int id) const
{
    switch (id) {
    case 0: return tr("New Project...");
    case 1: return tr("Open Project...");
    case 2: return tr("Save Project");
    case 3: return tr("Save Project As New...");
    case 4: return tr("Archive Project");
    case 5: return tr("Close Project");
    case 6: return tr("Choose a project to open");
    case 7: return QCoreApplication::applicationName() + QStringLiteral(" projects");
    case 8: return tr("New project");
    case 9: return tr("Open project");
    case 10: return tr("Failed to create the project");
    case 11: return tr("Failed to open the project");
    case 12: return tr("Cannot open the project");
    case 13:
        return tr("The project %2 was saved in a newer version of %1.").arg(QCoreApplication::applicationName());
    case 14: return tr("There was an error detected while validating the project.");
    case 15: return tr("An error occurred while opening the project.");
    case 16: return tr("Closing previous project...");
    case 17: return tr("Choose a location for the project");
    case 18: return tr("Failed to save project");
    case 19: return tr("There was an error when saving the project.");
    case 20: return tr("Choose a location for the archive");
    case 21: return tr("Project archives");
    case 22: return tr("Project is modified");
    case 23: return tr("The project is modified. Do you want to save changes?");
    case 24: return tr("Revert project");
    case 25:
        return tr("The project, %1, is already open. Do you want to lose any changes and revert to the saved "
                  "version?");
    case 26: return tr("The project %1 was last saved in an old software version (%2).");
    case 27: return tr("Saving project data...");
    case 28: return tr("About");
    default: return QStringLiteral("???");
    }
}

ProgressHandler &ZephonApp::nullProgressHandler()
{
    static ProgressHandler handler;
    return handler;
}

ProgressHandler ZephonApp::createProgressHandler()
{
    return ProgressHandler();
}

QString ZephonApp::archiveNameSuffix() const
{
    return QStringLiteral("archive");
}

void ZephonApp::initialiseApplication(ProgressHandler &) {}

std::unique_ptr<ArchiveProjectInitialiser> ZephonApp::createProjectInitialiser()
{
    auto initialiser = std::make_unique<ArchiveProjectInitialiser>();
    initialiser->uuid = QUuid::createUuid();
    return initialiser;
}

bool ZephonApp::handleOpenFailure(const Archive::OpenParams &, const Archive::archive_exception &, MessageHandler &)
{
    return false;
}

quint32 ZephonApp::backupCount() const
{
    return 0;
}

QString ZephonApp::chooseProjectToOpen()
{
    return getOpenFileNameRemembered(activeWindow(), kLastProjectKey, QString(), standardText(6),
                                     QStringLiteral("%1 (*.%2)").arg(standardText(7), projectFileExtension()));
}

QString ZephonApp::defaultSaveAsName() const
{
    return projectPath();
}

void ZephonApp::moveDatabaseToFolder(const QString &, const QUuid &, Archive::DatabaseId) {}

Archive::DatabaseId ZephonApp::createArchiveDatabase(const QString &, const QUuid &, MessageHandler &)
{
    return Archive::kNoDatabase;
}

void ZephonApp::beforeProjectLoad(Archive::DatabaseId) {}
void ZephonApp::initialiseNewProject(Archive::DatabaseId, const ArchiveProjectInitialiser &) {}

int ZephonApp::migrateProject(ArchiveProject &, quint16, ProgressHandler *, MessageHandler &)
{
    return 0;
}

void ZephonApp::beforeSaveAsNew(ProgressHandler *) {}
void ZephonApp::afterSaveAsNew(bool) {}
void ZephonApp::beforeArchive(ProgressHandler *) {}
void ZephonApp::afterArchive(bool) {}
void ZephonApp::beforeProjectSwap() {}
void ZephonApp::afterProjectSwap() {}

bool ZephonApp::commitProject(CommitType, const QString &, ArchiveProject &, MessageHandler &) const
{
    return true;
}

void ZephonApp::projectIdentityChanged(const QString &, const QUuid &) {}

bool ZephonApp::initialiseProject(Archive::DatabaseId, ProgressHandler *)
{
    return false;
}

void ZephonApp::closingProject(Archive::DatabaseId, ProgressHandler *) {}
void ZephonApp::currentDatabaseChanged(Archive::DatabaseId) {}
void ZephonApp::onArchiveEdit() {}

// ---------------------------------------------------------------- questions

namespace {

ZephonApp::QuestionHook &questionHook()
{
    static ZephonApp::QuestionHook hook;
    return hook;
}

// Runs `box` (or hands it to the installed hook) and returns the clicked button.
QAbstractButton *askWith(QMessageBox &box)
{
    const ZephonApp::QuestionHook hook = questionHook();
    if (hook)
        return hook(box);
    box.exec();
    return box.clickedButton();
}

} // namespace

ZephonApp::QuestionHook ZephonApp::setQuestionHook(QuestionHook hook)
{
    return std::exchange(questionHook(), std::move(hook));
}

// ---------------------------------------------------------------- requests

bool ZephonApp::newProject()
{
    if (m_busyLock.isLocked())
        return false;
    ScopeLockable::Guard busy(m_busyLock);
    if (!maybeSaveProject())
        return false;
    const std::unique_ptr<ArchiveProjectInitialiser> initialiser = createProjectInitialiser();
    if (!initialiser)
        return false;
    ProgressHandler progress = createProgressHandler();
    if (!openProjectFile(QString(), initialiser.get(), &progress))
        return false;
    setProjectModified(true);
    return true;
}

bool ZephonApp::openRecentProject(const QString &path)
{
    if (m_busyLock.isLocked())
        return false;
    ScopeLockable::Guard busy(m_busyLock);
    if (confirmRevert(path, false) == 0 || !maybeSaveProject())
        return false;
    ProgressHandler progress = createProgressHandler();
    return openProjectFile(path, nullptr, &progress);
}

bool ZephonApp::openProject()
{
    if (m_busyLock.isLocked())
        return false;
    ScopeLockable::Guard busy(m_busyLock);
    if (!maybeSaveProject())
        return false;
    const QString path = chooseProjectToOpen();
    if (path.isEmpty() || confirmRevert(path, true) == 0)
        return false;
    ProgressHandler progress = createProgressHandler();
    return openProjectFile(path, nullptr, &progress);
}

int ZephonApp::confirmRevert(const QString &path, bool withoutAsking)
{
    if (!isProjectOpen() || m_project->projectPath() != path)
        return 2;
    if (!withoutAsking) {
        QMessageBox box(activeWindow());
        box.setWindowTitle(standardText(24));
        box.setText(standardText(25).arg(path));
        QPushButton *lose = box.addButton(tr("Lose Changes"), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Cancel);
        if (askWith(box) != lose)
            return 0;
    }
    ProgressHandler progress = createProgressHandler();
    closeProjectNow(&progress);
    setProjectActionsEnabled(false);
    currentDatabaseChanged(Archive::kNoDatabase);
    return 1;
}

bool ZephonApp::maybeSaveProject()
{
    if (!isProjectOpen() || !m_project->isModified())
        return true;
    QMessageBox box(activeWindow());
    box.setWindowTitle(standardText(22));
    box.setText(standardText(23));
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QAbstractButton *clicked = askWith(box);
    if (clicked == box.button(QMessageBox::Save))
        return saveProject();
    return clicked == box.button(QMessageBox::Discard);
}

bool ZephonApp::closeProject()
{
    if (!isProjectOpen())
        return true;
    if (!maybeSaveProject())
        return false;
    ProgressHandler progress = createProgressHandler();
    progress.setText(standardText(5));
    OperationRange range(&progress, 1);
    closeProjectNow(&progress);
    range.end();
    setProjectActionsEnabled(false);
    currentDatabaseChanged(Archive::kNoDatabase);
    return true;
}

bool ZephonApp::quit()
{
    if (!closeProject())
        return false;
    QCoreApplication::exit(0);
    return true;
}

void ZephonApp::closeProjectNow(ProgressHandler *progress)
{
    QB_ASSERT(m_project);
    // Transponders are registered with the database's arrays: they go first.
    clearTransponders();
    const Archive::DatabaseId databaseId = m_project->databaseId();
    closingProject(databaseId, progress);
    projectIdentityChanged(QString(), QUuid());
    if (databaseId != Archive::kNoDatabase && Archive::databaseExists(databaseId))
        discardDatabase(databaseId);
    Archive::setCurrentDatabase(Archive::kNoDatabase);
    setProject(nullptr);
    m_saveProjectAction->setEnabled(false);
    onProjectModified(false);
    Q_EMIT projectModifiedChanged(false);
}

void ZephonApp::discardDatabase(Archive::DatabaseId databaseId)
{
    Archive::clearDatabase(databaseId);
    Archive::closeDatabase(databaseId);
}

// ---------------------------------------------------------------- open

bool ZephonApp::openProjectFile(const QString &path, const ArchiveProjectInitialiser *initialiser,
                                ProgressHandler *progress)
{
    const bool creating = initialiser != nullptr;
    OperationRange range(progress, creating ? std::vector<quint64>{2, 4, 1, 1} : std::vector<quint64>{1, 2, 4, 1, 1});
    const QString title = standardText(creating ? 8 : 9);
    if (progress) {
        progress->setText(title);
        progress->setDetail(QString());
    }
    const auto setDetail = [progress](const QString &detail) {
        if (progress)
            progress->setDetail(detail);
    };

    std::unique_ptr<ArchiveProject> project = createProject(!creating);
    if (creating) {
        if (!project->create(initialiser->uuid, QString(), progress)) {
            showMessageBox(title, standardText(10), project->errorText());
            return false;
        }
    } else {
        setDetail(tr("Expanding file..."));
        const int opened = project->open(path, progress);
        if (opened == WorkingFolder::kOpenFailed) {
            showMessageBox(title, standardText(11), project->errorText());
            return false;
        }
        if (opened == WorkingFolder::kOpenLockNotBroken)
            return false;
        range.advance();
    }

    MessageBoxMessageHandler handler(title, QString());
    Archive::OpenParams params = databaseOpenParams(project->folderPath(), !creating);
    project->prepareOpen(params, creating);
    params.callbacks = m_databaseCallbacks;
    params.progress = progress;
    const Archive::DatabaseId previousCurrentId = Archive::currentDatabaseId();
    const Archive::DatabaseId previousProjectId = isProjectOpen() ? m_project->databaseId() : Archive::kNoDatabase;

    Archive::DatabaseId databaseId = Archive::kNoDatabase;
    bool markModified = false;
    const auto cleanUp = [&] {
        if (databaseId != Archive::kNoDatabase && Archive::databaseExists(databaseId))
            discardDatabase(databaseId);
        if (previousCurrentId == Archive::kNoDatabase)
            Archive::setCurrentDatabase(Archive::kNoDatabase);
        project.reset();
        range.end();
        return false;
    };
    const auto forgetPath = [&] {
        if (m_recentFiles && !path.isEmpty())
            m_recentFiles->removeFile(path);
    };

    quint16 fileFormatVersion = 0;
    try {
        setDetail(tr("Opening database..."));
        databaseId = createProjectDatabase();
        project->setDatabaseId(databaseId);
        project->setModified(false);
        Archive::openDatabase(params, databaseId);
        if (creating) {
            Archive::setDatabaseUuid(initialiser->uuid, databaseId);
            project->setUuid(initialiser->uuid);
            project->setSavedByVersion(qint32(kRunningVersion.toUInt32()));
        } else {
            project->setUuid(Archive::databaseUuid(databaseId));
            const SoftwareVersion stored = storedSoftwareVersion(params);
            project->setSavedByVersion(qint32(stored.toUInt32()));
            fileFormatVersion = params.loadedVersion;
            if (fileFormatVersion != currentFormatVersion()) {
                if (!offerBackup(path, stored))
                    return cleanUp();
                markModified = true;
            }
        }
    } catch (const Archive::archive_exception &error) {
        if (creating) {
            showArchiveErrorBox(title, standardText(10), error);
        } else {
            handler.setText(standardText(11) + QStringLiteral(": ") + path);
            if (!handleOpenFailure(params, error, handler))
                showArchiveErrorBox(title, handler.text(), error);
            forgetPath();
        }
        return cleanUp();
    } catch (const version_exception &) {
        showMessageBox(standardText(12), standardText(13).arg(path),
                       tr("You must use version %1 or later to open it.")
                           .arg(storedSoftwareVersion(params).toString()));
        forgetPath();
        return cleanUp();
    } catch (const std::exception &error) {
        // A stream that cannot be read (a damaged file) fails the open like a
        // database error instead of ending the program.
        showMessageBox(title, standardText(creating ? 10 : 11), QString::fromUtf8(error.what()));
        forgetPath();
        return cleanUp();
    }

    range.advance();
    handler.setText(standardText(14));
    const int loaded = loadProjectDatabase(*project, fileFormatVersion, progress, handler, initialiser);
    if (loaded != 0) {
        if (loaded == 1 && !creating)
            forgetPath();
        return cleanUp();
    }

    range.advance();
    if (m_project) {
        if (progress) {
            progress->setText(standardText(16));
            progress->setDetail(QString());
            progress->textSuppressed = true;
        }
        closeProjectNow(progress);
        if (progress)
            progress->textSuppressed = false;
    }

    setProject(std::move(project));
    if (!path.isEmpty() && m_recentFiles)
        m_recentFiles->addFile(path);
    Q_EMIT projectPathChanged(path);

    range.advance();
    const int initialised = initialiseOpenedProject(databaseId, progress);
    if (initialised == 0) {
        clearTransponders();
        discardDatabase(databaseId);
        if (previousCurrentId == Archive::kNoDatabase)
            Archive::setCurrentDatabase(Archive::kNoDatabase);
        setProject(nullptr);
    } else if (initialised == 2) {
        markModified = true;
    }

    range.end();
    const Archive::DatabaseId openId = isProjectOpen() ? m_project->databaseId() : Archive::kNoDatabase;
    if (openId != previousProjectId) {
        setProjectActionsEnabled(isProjectOpen());
        currentDatabaseChanged(openId);
    }
    setProjectModified(isProjectOpen() && markModified);
    return isProjectOpen();
}

int ZephonApp::loadProjectDatabase(ArchiveProject &project, quint16 fileFormatVersion, ProgressHandler *progress,
                                   MessageHandler &handler, const ArchiveProjectInitialiser *initialiser)
{
    const Archive::DatabaseId databaseId = project.databaseId();
    try {
        Archive::Transaction transaction(databaseId);
        beforeProjectLoad(databaseId);
        if (initialiser)
            initialiseNewProject(databaseId, *initialiser);
        const int migrated = migrateProject(project, fileFormatVersion, progress, handler);
        if (migrated != 0)
            return migrated;
        transaction.commit();
        return 0;
    } catch (const Archive::archive_exception &error) {
        handler.message(QString::fromUtf8(error.what()));
        return 1;
    }
}

int ZephonApp::initialiseOpenedProject(Archive::DatabaseId databaseId, ProgressHandler *progress)
{
    try {
        Archive::setCurrentDatabase(databaseId);
        projectIdentityChanged(m_project ? m_project->folderPath() : QString(), Archive::databaseUuid());
        const bool modified = initialiseProject(databaseId, progress);
        buildTransponders();
        return modified ? 2 : 1;
    } catch (const Archive::archive_exception &error) {
        showArchiveErrorBox(tr("Error"), standardText(15), error);
        return 0;
    }
}

bool ZephonApp::offerBackup(const QString &path, const SoftwareVersion &version)
{
    QMessageBox box(activeWindow());
    box.setWindowTitle(tr("Save a backup"));
    box.setText(standardText(26).arg(path, version.toString()));
    box.setInformativeText(tr("Do you want to save a backup of the current file before making any changes?"));
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Ignore | QMessageBox::Cancel);
    QAbstractButton *clicked = askWith(box);
    if (clicked == box.button(QMessageBox::Ignore))
        return true;
    if (clicked != box.button(QMessageBox::Save))
        return false;

    const QString proposed = QFileInfo(path).completeBaseName() + QStringLiteral(".bck_") + version.toString()
        + u'.' + projectFileExtension();
    for (;;) {
        int status = kSaveFileChosen;
        const QString target = getSaveFileNameRemembered(activeWindow(), standardText(17), standardText(7),
                                                         projectFileExtension(), proposed, kLastProjectKey,
                                                         kAskBeforeOverwrite | kRemoveExisting, &status);
        if (status == kSaveFileCancelled)
            return false;
        if (!target.isEmpty() && QFile::copy(path, target))
            return true;
    }
}

// ---------------------------------------------------------------- save

void ZephonApp::noteSavedVersion()
{
    if (SoftwareVersion::fromUInt32(quint32(m_project->savedByVersion())) != kRunningVersion) {
        m_project->setSavedByVersion(qint32(kRunningVersion.toUInt32()));
        Q_EMIT projectVersionChanged(kRunningVersion);
    }
}

bool ZephonApp::saveProject()
{
    if (!m_project || m_project->databaseId() == Archive::kNoDatabase)
        return true;
    QString path = m_project->projectPath();
    if (path.isEmpty()) {
        path = getSaveFileNameRemembered(activeWindow(), standardText(17), standardText(7), projectFileExtension(),
                                         QString(), kLastProjectKey, kAskBeforeOverwrite | kRemoveExisting);
        if (path.isEmpty())
            return false;
    }

    MessageBoxMessageHandler handler(standardText(2), standardText(19));
    return writeProjectFile(path, handler);
}

bool ZephonApp::writeProjectFile(const QString &path, MessageHandler &handler)
{
    if (!m_project || m_project->databaseId() == Archive::kNoDatabase)
        return false;

    // The previous file is copied aside, never moved: the new file replaces
    // it atomically, so a save that fails at any step leaves the user's file
    // as it was (and drops the copy made for it).
    const bool replacing = QFileInfo::exists(path);
    const quint32 keep = replacing ? backupCount() : 0;
    const QString backupPath = keep != 0 ? copyProjectFileToBackup(path) : QString();
    bool saved = false;
    const auto dropUnusedBackup = qScopeGuard([&] {
        if (!saved && !backupPath.isEmpty())
            QFile::remove(backupPath);
    });

    if (!commitProject(Save, path, *m_project, handler))
        return false;
    try {
        Archive::saveDatabase(m_project->databaseId(), 0);
    } catch (const Archive::archive_exception &error) {
        handler.message(standardText(18) + QLatin1Char('\n') + archiveErrorDetails(error));
        return false;
    }

    ProgressHandler progress = createProgressHandler();
    OperationRange range(&progress, 1);
    if (!m_project->save(path, &progress)) {
        if (!m_project->errorText().isEmpty())
            handler.message(m_project->errorText());
        return false;
    }
    range.end();
    saved = true;
    // The copy just made counts among the backups kept; a count of 0 removes them all.
    if (replacing)
        pruneBackups(path, keep == 0 ? 0 : keep + 1);
    m_project->setProjectPath(path);
    if (m_recentFiles)
        m_recentFiles->addFile(path);
    Q_EMIT projectPathChanged(path);
    noteSavedVersion();
    setProjectModified(false);
    Q_EMIT saveOperationCompleted();
    return true;
}

QString ZephonApp::copyProjectFileToBackup(const QString &path) const
{
    const QFileInfo file(path);
    const QDateTime now = QDateTime::currentDateTime();
    const QString backupPath = file.dir().filePath(
        file.completeBaseName() + QStringLiteral("_bak_") + now.toString(QStringLiteral("yyyy-MM-dd")) + u'_'
        + now.toString(QStringLiteral("hh-mm-ss")) + u'.' + file.suffix());
    // Without a copy the save still goes on: the file itself is never touched
    // until the new one is complete.
    if (!QFile::copy(file.filePath(), backupPath)) {
        debugPrintf("Could not copy %s to its backup name\n", qUtf8Printable(file.filePath()));
        return QString();
    }
    return backupPath;
}

void ZephonApp::pruneBackups(const QString &path, quint32 keep)
{
    if (!m_project)
        return;
    const QFileInfo file(path);
    const QString base = file.completeBaseName();
    const QString suffix = file.suffix();
    const QRegularExpression backupPattern(QStringLiteral("(.*)_bak(.*)\\.") + QRegularExpression::escape(suffix));
    static const QRegularExpression stampPattern(
        QStringLiteral("_([0-9]{4})-([0-9]{2})-([0-9]{2})_([0-9]{2})-([0-9]{2})-([0-9]{2})"));

    // Keyed by time: of two backups with the same time only the later-listed
    // one can be deleted, but both count.
    std::map<QDateTime, QString> backups;
    quint32 count = 0;
    const QDir folder = file.dir();
    const QStringList names = folder.entryList({QStringLiteral("*.") + suffix}, QDir::Files, QDir::Unsorted);
    for (const QString &name : names) {
        const QRegularExpressionMatch match = backupPattern.match(name);
        if (!match.hasMatch() || match.captured(1) != base)
            continue;
        const QRegularExpressionMatch stamp = stampPattern.match(match.captured(2));
        if (!stamp.hasMatch())
            continue;
        const QDateTime time(QDate(stamp.captured(1).toInt(), stamp.captured(2).toInt(), stamp.captured(3).toInt()),
                             QTime(stamp.captured(4).toInt(), stamp.captured(5).toInt(), stamp.captured(6).toInt()));
        if (!time.isValid())
            continue;
        backups[time] = name;
        ++count;
    }
    for (auto oldest = backups.begin(); oldest != backups.end() && count >= keep; ++oldest, --count) {
        if (!QFile::remove(folder.filePath(oldest->second)))
            debugPrintf("Could not delete the old backup %s\n", qUtf8Printable(oldest->second));
    }
}

void ZephonApp::saveProjectAsNew()
{
    if (!isProjectOpen())
        return;
    const QString path = getSaveFileNameRemembered(activeWindow(), standardText(17), standardText(7),
                                                   projectFileExtension(), defaultSaveAsName(), kLastProjectKey,
                                                   kAskBeforeOverwrite | kRemoveExisting);
    if (path.isEmpty())
        return;
    // Whatever held back background work before the save is released by
    // afterSaveAsNew, so every way out after beforeSaveAsNew calls it once.
    bool awaitingAfterHook = false;
    try {
        std::unique_ptr<ArchiveProject> project = createProject(true);
        MessageBoxMessageHandler handler(standardText(3), standardText(19));
        ProgressHandler progress = createProgressHandler();
        OperationRange range(&progress, std::vector<quint64>{1, 4});
        awaitingAfterHook = true;
        beforeSaveAsNew(&progress);
        range.advance();
        if (!saveProjectTo(*project, path, false, &progress, handler)) {
            awaitingAfterHook = false;
            afterSaveAsNew(false);
            return;
        }
        beforeProjectSwap();
        std::unique_ptr<ArchiveProject> old = std::exchange(m_project, std::move(project));
        afterProjectSwap();
        awaitingAfterHook = false;
        afterSaveAsNew(true);
        range.end();
        if (m_recentFiles)
            m_recentFiles->addFile(path);
        Q_EMIT projectPathChanged(path);
        noteSavedVersion();
        projectIdentityChanged(m_project->folderPath(), m_project->uuid());
        setProjectModified(false);
        Q_EMIT saveOperationCompleted();
    } catch (const Archive::archive_exception &error) {
        if (awaitingAfterHook)
            afterSaveAsNew(false);
        showArchiveErrorBox(standardText(3), standardText(18), error);
    }
}

void ZephonApp::archiveProject()
{
    if (!isProjectOpen())
        return;
    QString defaultName;
    if (!m_project->projectPath().isEmpty()) {
        defaultName = QFileInfo(m_project->projectPath()).completeBaseName();
        const QString suffix = u'.' + archiveNameSuffix();
        if (!defaultName.endsWith(suffix))
            defaultName += suffix;
        defaultName += u'.' + projectFileExtension();
    }
    const QString path = getSaveFileNameRemembered(activeWindow(), standardText(20), standardText(21),
                                                   archiveNameSuffix() + u'.' + projectFileExtension(), defaultName,
                                                   kLastProjectKey, kAskBeforeOverwrite | kRemoveExisting);
    if (path.isEmpty())
        return;
    std::unique_ptr<ArchiveProject> project = createProject(false);
    MessageBoxMessageHandler handler(standardText(4), standardText(19));
    ProgressHandler progress = createProgressHandler();
    OperationRange range(&progress, std::vector<quint64>{1, 4});
    beforeArchive(&progress);
    range.advance();
    // A database error while writing the copy is reported like one of save
    // as new; it must not leave this request (it runs from an action).
    bool ok = false;
    try {
        ok = saveProjectTo(*project, path, true, &progress, handler);
    } catch (const Archive::archive_exception &error) {
        showArchiveErrorBox(standardText(4), standardText(18), error);
    }
    afterArchive(ok);
}

bool ZephonApp::saveProjectTo(ArchiveProject &project, const QString &path, bool asArchive,
                              ProgressHandler *progress, MessageHandler &handler)
{
    QB_ASSERT(m_project);
    if (progress)
        progress->setText(standardText(27));
    OperationRange range(progress, 4);
    const auto reportError = [&] {
        if (!project.errorText().isEmpty())
            handler.message(project.errorText());
        return false;
    };

    const QUuid uuid = QUuid::createUuid();
    project.setUuid(uuid);
    if (!project.create(uuid, path, progress))
        return reportError();
    range.advance();

    // Saving as new moves the open database into the new working folder
    // before anything is committed. Until the new file is written the open
    // project still owns that database, so every failure moves it back:
    // otherwise later saves of the open project would write the database into
    // a folder its own file never packs, and report success.
    bool moved = false;
    bool succeeded = false;
    QString previousDatabasePath;
    const auto moveBack = qScopeGuard([&] {
        if (!moved || succeeded)
            return;
        // The storage left in the open project's folder is the state before
        // the move; the database in memory holds everything, so it is written
        // there again whole (a copy never goes into a folder with entries).
        const QFileInfo previous(previousDatabasePath);
        if (previous.isDir())
            QDir(previousDatabasePath).removeRecursively();
        else if (previous.exists())
            QFile::remove(previousDatabasePath);
        // Runs while a failure unwinds: an error here is reported, never thrown.
        try {
            moveDatabaseToFolder(m_project->folderPath(), m_project->uuid(), m_project->databaseId());
        } catch (const Archive::archive_exception &error) {
            showArchiveErrorBox(standardText(3), standardText(18), error);
        }
    });

    if (asArchive) {
        const Archive::DatabaseId archiveId = createArchiveDatabase(project.folderPath(), uuid, handler);
        if (archiveId == Archive::kNoDatabase)
            return false;
        project.setDatabaseId(archiveId);
    } else {
        project.setDatabaseId(m_project->databaseId());
        previousDatabasePath = Archive::database(m_project->databaseId()).path();
        moveDatabaseToFolder(project.folderPath(), uuid, m_project->databaseId());
        moved = true;
    }
    project.setModified(false);
    range.advance();
    project.setModified(true);

    // The archive copy's database stays open until its file is written: the
    // container is packed from it (resources included).
    const auto discardArchive = qScopeGuard([&] {
        if (!asArchive || project.databaseId() == Archive::kNoDatabase)
            return;
        discardDatabase(project.databaseId());
        project.setDatabaseId(Archive::kNoDatabase);
        project.setModified(false);
    });
    if (!commitProject(asArchive ? ArchiveCopy : SaveAsNew, path, project, handler))
        return false;
    Archive::saveDatabase(project.databaseId(), 0);
    range.advance();
    if (!project.save(path, progress))
        return reportError();
    succeeded = true;
    return true;
}
