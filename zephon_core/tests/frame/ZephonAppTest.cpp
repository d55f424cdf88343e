#include "FakeZephonApp.h"

#include "zephon_core/app/ArchiveCommand.h"
#include "zephon_core/app/FileOpenedEvent.h"
#include "zephon_core/app/MessageBoxMessageHandler.h"
#include "zephon_core/app/RunOnMainEvent.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayTransponder.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/util/PersistentRecentFiles.h"
#include "zephon_core/util/ProgressHandler.h"
#include "zephon_core/util/RememberedFileDialogs.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

namespace {

struct Box
{
    QString title;
    QString text;
    QString informative;
};

// Collects the message boxes shown while it lives.
class BoxRecorder
{
public:
    BoxRecorder()
    {
        m_previous = MessageBoxMessageHandler::setBoxHook([this](QMessageBox &box) {
            boxes.push_back({box.windowTitle(), box.text(), box.informativeText()});
        });
    }
    ~BoxRecorder() { MessageBoxMessageHandler::setBoxHook(m_previous); }

    std::vector<Box> boxes;

private:
    MessageBoxMessageHandler::BoxHook m_previous;
};

// Every test starts and ends with no project open and no hooks recorded.
class ZephonAppTest : public testing::Test
{
protected:
    void SetUp() override
    {
        app.subscriptions.clear();
        app.chooseProject = {};
        app.onInitialise = {};
        app.databaseFailure = {};
        app.formatVersion = 0;
        app.backups = 0;
        app.takeCalls();
        MessageBoxMessageHandler::setBoxHook([](QMessageBox &box) {
            ADD_FAILURE() << "unexpected message: " << box.windowTitle().toStdString() << ": "
                          << box.text().toStdString() << " / " << box.informativeText().toStdString();
        });
        // No test here expects a question unless it installs its own answer.
        ZephonApp::setQuestionHook([](QMessageBox &box) -> QAbstractButton * {
            ADD_FAILURE() << "unexpected question: " << box.windowTitle().toStdString();
            return nullptr;
        });
    }
    void TearDown() override
    {
        // Closes as the Close action does, so the actions return to their
        // no-project states.
        if (app.isProjectOpen()) {
            app.setProjectModified(false);
            EXPECT_TRUE(app.closeProject());
        }
        ZephonApp::setQuestionHook({});
        MessageBoxMessageHandler::setBoxHook({});
        setFileDialogHooks({});
    }

    FakeZephonApp &app = FakeZephonApp::fake();
};

void addRecord(Archive::ObjectId id)
{
    Archive::Transaction transaction;
    Archive::createObject(FakeFrameRecord::kArrayId, id, Archive::ObjectPtr<FakeFrameRecord>::make(1));
    transaction.commit();
}

class RecordCommand : public ArchiveCommand
{
public:
    explicit RecordCommand(std::function<void()> edit)
        : ArchiveCommand(QStringLiteral("Rename")), m_edit(std::move(edit))
    {
    }

protected:
    void doArchiveEdit() override { m_edit(); }
    void undoArchiveEdit() override {}

private:
    std::function<void()> m_edit;
};

} // namespace

TEST_F(ZephonAppTest, StandardActionsHaveTheirTextsShortcutsRolesAndStates)
{
    const struct
    {
        const char *name;
        QAction *action;
        QString text;
        QKeySequence::StandardKey key;
        QAction::MenuRole role;
        bool enabled;
    } rows[] = {
        {"new", app.newProjectAction(), "New Project...", QKeySequence::New, QAction::TextHeuristicRole, true},
        {"open", app.openProjectAction(), "Open Project...", QKeySequence::Open, QAction::TextHeuristicRole, true},
        {"save", app.saveProjectAction(), "Save Project", QKeySequence::Save, QAction::TextHeuristicRole, false},
        {"save as new", app.saveProjectAsNewAction(), "Save Project As New...", QKeySequence::SaveAs,
         QAction::TextHeuristicRole, false},
        {"archive", app.archiveProjectAction(), "Archive Project", QKeySequence::UnknownKey,
         QAction::TextHeuristicRole, false},
        {"close", app.closeProjectAction(), "Close Project", QKeySequence::Close, QAction::TextHeuristicRole, false},
        {"quit", app.quitAction(), "Exit", QKeySequence::Quit, QAction::QuitRole, true},
        {"preferences", app.preferencesAction(), "Preferences...", QKeySequence::Preferences,
         QAction::PreferencesRole, true},
        {"about", app.aboutAction(), "About", QKeySequence::UnknownKey, QAction::AboutRole, true},
        {"help", app.helpAction(), "Help", QKeySequence::HelpContents, QAction::TextHeuristicRole, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.action, nullptr);
        EXPECT_EQ(row.action->parent(), &app);
        EXPECT_EQ(row.action->text(), row.text);
        const QKeySequence expected = row.key == QKeySequence::UnknownKey ? QKeySequence() : QKeySequence(row.key);
        EXPECT_EQ(row.action->shortcut(), expected);
        EXPECT_EQ(row.action->menuRole(), row.role);
        EXPECT_EQ(row.action->isEnabled(), row.enabled);
    }
    // The tooltip is the action's text (Qt drops the ellipsis) and its shortcut.
    EXPECT_EQ(app.openProjectAction()->toolTip(),
              QStringLiteral("Open Project   ")
                  + QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText));
    EXPECT_EQ(app.archiveProjectAction()->toolTip(), QStringLiteral("Archive Project"));
    EXPECT_EQ(app.newProjectAction()->shortcutContext(), Qt::WindowShortcut);
}

TEST_F(ZephonAppTest, StandardTextsFillTheApplicationNameAndAnswerUnknownIds)
{
    EXPECT_EQ(app.standardText(7), QStringLiteral("FrameTest projects"));
    EXPECT_EQ(app.standardText(13).arg(QStringLiteral("/p/show.qtp")),
              QStringLiteral("The project /p/show.qtp was saved in a newer version of FrameTest."));
    EXPECT_EQ(app.standardText(28), QStringLiteral("About"));
    for (int id : {-1, 29, 1000})
        EXPECT_EQ(app.standardText(id), QStringLiteral("???")) << id;
}

TEST_F(ZephonAppTest, LaunchMakesTheRecentFilesListOnce)
{
    if (app.isLaunched())
        GTEST_SKIP() << "launch runs once per process";
    ProgressHandler progress;
    app.launch(progress);
    EXPECT_TRUE(app.isLaunched());
    ASSERT_NE(app.recentFiles(), nullptr);
    EXPECT_EQ(app.recentFiles()->keyPrefix(), QStringLiteral("File/RecentFile"));
    EXPECT_EQ(app.recentFiles()->maxCount(), 5);
    EXPECT_EQ(app.takeCalls(), QStringList{QStringLiteral("initialiseApplication")});
}

TEST_F(ZephonAppTest, NewProjectCallsTheHooksInOrderAndEnablesTheActions)
{
    ASSERT_TRUE(app.newProject());
    const QStringList expected{
        "createProject(false)", "databaseOpenParams(false)", "createProjectDatabase", "beforeProjectLoad",
        "initialiseNewProject", "migrateProject(0)", "projectIdentityChanged(folder)", "initialiseProject",
        "changeSubscriptions", "currentDatabaseChanged(id)", "onProjectModified(false)", "onProjectModified(true)",
    };
    EXPECT_EQ(app.takeCalls(), expected);
    EXPECT_TRUE(app.isProjectOpen());
    EXPECT_EQ(Archive::currentDatabaseId(), app.project()->databaseId());
    EXPECT_TRUE(app.saveProjectAction()->isEnabled());
    EXPECT_TRUE(app.saveProjectAsNewAction()->isEnabled());
    EXPECT_TRUE(app.archiveProjectAction()->isEnabled());
    EXPECT_TRUE(app.closeProjectAction()->isEnabled());

    // Closing without saving: discard the changes.
    ZephonApp::setQuestionHook([](QMessageBox &box) { return box.button(QMessageBox::Discard); });
    const Archive::DatabaseId id = app.project()->databaseId();
    ASSERT_TRUE(app.closeProject());
    EXPECT_EQ(app.takeCalls(), (QStringList{"closingProject", "projectIdentityChanged(none)",
                                            "onProjectModified(false)", "currentDatabaseChanged(none)"}));
    EXPECT_FALSE(Archive::databaseExists(id));
    EXPECT_FALSE(app.saveProjectAction()->isEnabled());
    EXPECT_FALSE(app.closeProjectAction()->isEnabled());
}

TEST_F(ZephonAppTest, TranspondersFollowTheSubscriptionsAndGoBeforeTheDatabaseCloses)
{
    int firstCalls = 0;
    int secondCalls = 0;
    app.subscriptions = {
        TransponderSubscription::forArray(1, [&](const Archive::ArrayChangeSignal &) { ++firstCalls; }),
        TransponderSubscription::forArray(2, {}),
        // Replaces the first: one transponder per array.
        TransponderSubscription::forArray(1, [&](const Archive::ArrayChangeSignal &) { ++secondCalls; }),
        TransponderSubscription::forArraySlot(2, SLOT(recordsChanged(Archive::ArrayChangeSignal))),
        TransponderSubscription::forObject(1, 4, {}),
    };
    ASSERT_TRUE(app.newProject());
    EXPECT_EQ(app.arrayTransponders().size(), 2u);
    EXPECT_EQ(app.objectTransponders().size(), 1u);
    EXPECT_EQ(app.objectTransponders().count({1u, 4u}), 1u);

    app.slotDeliveries = 0;
    addRecord(4);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
    {
        Archive::Transaction transaction;
        Archive::ObjectId id = 0;
        Archive::createObject(2, id, Archive::ObjectPtr<FakeFrameRecord>::make(2));
        transaction.commit();
    }
    EXPECT_EQ(app.slotDeliveries, 1);

    app.setProjectModified(false);
    ASSERT_TRUE(app.closeProject());
    EXPECT_EQ(app.transpondersAtClosing, 0u);
    EXPECT_TRUE(app.arrayTransponders().empty());
    EXPECT_TRUE(app.objectTransponders().empty());
}

TEST_F(ZephonAppTest, ABrokenSubscriptionLeavesNoProjectOpen)
{
    BoxRecorder recorder;
    app.subscriptions = {TransponderSubscription::forArray(99, {})};
    EXPECT_FALSE(app.newProject());
    EXPECT_FALSE(app.isProjectOpen());
    EXPECT_EQ(Archive::currentDatabaseId(), Archive::kNoDatabase);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].title, QStringLiteral("Error"));
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("An error occurred while opening the project."));
    EXPECT_TRUE(recorder.boxes[0].informative.endsWith(QStringLiteral("Array 99 Object INVALID")))
        << recorder.boxes[0].informative.toStdString();
}

TEST_F(ZephonAppTest, EditsReachOnArchiveEditOnTheGuiThreadOnlyWhileAProjectIsOpen)
{
    ASSERT_TRUE(app.newProject());
    app.archiveEdits = 0;
    addRecord(1);
    EXPECT_EQ(app.archiveEdits, 1); // at once on the GUI thread

    std::thread worker([] { addRecord(2); });
    worker.join();
    EXPECT_EQ(app.archiveEdits, 1); // queued
    QCoreApplication::sendPostedEvents(&app, QEvent::MetaCall);
    EXPECT_EQ(app.archiveEdits, 2);
    app.setProjectModified(false);
    ASSERT_TRUE(app.closeProject());

    // A database with the frame's callbacks while no project is open.
    QTemporaryDir folder;
    const Archive::DatabaseId id = Archive::createDatabase(Archive::FormatInfo(), {});
    Archive::OpenParams params;
    params.path = folder.path() + QStringLiteral("/db.qeva");
    params.mustExist = false;
    params.callbacks = app.databaseCallbacks();
    Archive::openDatabase(params, id);
    app.archiveEdits = 0;
    std::thread idleWorker([id] {
        Archive::Transaction transaction(id);
        transaction.commit();
    });
    idleWorker.join();
    QCoreApplication::sendPostedEvents(&app, QEvent::MetaCall);
    EXPECT_EQ(app.archiveEdits, 0);
    Archive::closeDatabase(id);
}

TEST_F(ZephonAppTest, EditErrorsReachTheMessageBoxWithTheCommandText)
{
    ASSERT_TRUE(app.newProject());
    BoxRecorder recorder;
    RecordCommand failing([] { throw Archive::archive_exception(Archive::archive_exception::kArrayNotPresent,
                                                                Archive::kNoObject, 7, Archive::kNoDatabase); });
    failing.redo();
    RecordCommand unknown([] { throw std::runtime_error("not a database error"); });
    unknown.redo();

    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[0].title, QStringLiteral("Edit error"));
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("An internal error occurred when editing via Rename command"));
    EXPECT_EQ(recorder.boxes[0].informative,
              Archive::errorText(Archive::archive_exception::kArrayNotPresent)
                  + QStringLiteral("\nDatabase INVALID Array 7 Object INVALID"));
    EXPECT_EQ(recorder.boxes[1].title, QStringLiteral("Edit error"));
    EXPECT_EQ(recorder.boxes[1].text, QStringLiteral("An unknown error occurred when editing via:"));
    EXPECT_EQ(recorder.boxes[1].informative, QStringLiteral("Rename command"));

    // A command that runs marks the project modified.
    app.setProjectModified(false);
    QSignalSpy modified(&app, &ZephonApp::projectModifiedChanged);
    RecordCommand working([] {
        Archive::ObjectId id = 3;
        Archive::createObject(1, id, Archive::ObjectPtr<FakeFrameRecord>::make(3));
    });
    working.redo();
    ASSERT_EQ(modified.count(), 1);
    EXPECT_TRUE(modified.at(0).at(0).toBool());
    EXPECT_TRUE(app.project()->isModified());
    EXPECT_TRUE(app.saveProjectAction()->isEnabled());
}

TEST(ZephonAppErrorBox, ShowsInvalidForEachIdOfMinusOne)
{
    const struct
    {
        const char *name;
        Archive::archive_exception error;
        const char *ids;
    } rows[] = {
        {"all set", Archive::archive_exception(5, 3, 2, 1), "Database 1 Array 2 Object 3"},
        {"none set", Archive::archive_exception(5), "Database INVALID Array INVALID Object INVALID"},
        {"object only", Archive::archive_exception(5, 0, Archive::kNoArray, Archive::kNoDatabase),
         "Database INVALID Array INVALID Object 0"},
        {"unknown code", Archive::archive_exception(999, 1, 1, 1), "Database 1 Array 1 Object 1"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ZephonApp::archiveErrorDetails(row.error),
                  Archive::errorText(row.error.code()) + u'\n' + QLatin1String(row.ids));
    }
    EXPECT_TRUE(ZephonApp::archiveErrorDetails(Archive::archive_exception(999)).startsWith("Unknown error"));
}

TEST_F(ZephonAppTest, RunOnMainEventRunsOnTheGuiThreadAndHandsBackExceptions)
{
    const auto runFromWorker = [this](std::function<void()> function) {
        std::exception_ptr failure;
        std::atomic<bool> done = false;
        std::thread worker([&] {
            auto *event = new RunOnMainEvent(std::move(function));
            std::future<void> future = event->future();
            QCoreApplication::postEvent(&app, event);
            try {
                future.get();
            } catch (...) {
                failure = std::current_exception();
            }
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        worker.join();
        return failure;
    };

    QThread *ranOn = nullptr;
    EXPECT_EQ(runFromWorker([&] { ranOn = QThread::currentThread(); }), nullptr);
    EXPECT_EQ(ranOn, app.thread());

    const std::exception_ptr thrown = runFromWorker([] { throw std::runtime_error("save failed"); });
    ASSERT_NE(thrown, nullptr);
    try {
        std::rethrow_exception(thrown);
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "save failed");
    }

    // An empty function is a programming error; the worker still wakes.
    EXPECT_NE(runFromWorker({}), nullptr);
}

TEST_F(ZephonAppTest, FileOpenedEventOpensThePath)
{
    // An empty path is consumed and does nothing.
    FileOpenedEvent empty{QString()};
    EXPECT_TRUE(QCoreApplication::sendEvent(&app, &empty));
    EXPECT_TRUE(app.takeCalls().isEmpty());

    // Make a project file to open.
    BoxRecorder recorder;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("show.qtp"));
    FileDialogHooks hooks;
    hooks.saveDialog = [&](QWidget *, const QString &, const QString &, const QString &, QString *) { return path; };
    setFileDialogHooks(hooks);
    ASSERT_TRUE(app.newProject());
    addRecord(1);
    const bool saved = app.saveProject();
    for (const Box &box : recorder.boxes)
        ADD_FAILURE() << box.title.toStdString() << ": " << box.text.toStdString() << " / "
                      << box.informative.toStdString();
    ASSERT_TRUE(saved);
    ASSERT_TRUE(QFileInfo::exists(path));
    const QUuid uuid = app.project()->uuid();
    app.setProjectModified(false);
    ASSERT_TRUE(app.closeProject());
    app.takeCalls();

    FileOpenedEvent open(path);
    EXPECT_TRUE(QCoreApplication::sendEvent(&app, &open));
    ASSERT_TRUE(app.isProjectOpen());
    EXPECT_EQ(app.projectPath(), path);
    EXPECT_EQ(app.project()->uuid(), uuid);
    EXPECT_FALSE(app.project()->isModified());
    const QStringList calls = app.takeCalls();
    ASSERT_GE(calls.size(), 3);
    EXPECT_EQ(calls.mid(0, 3),
              (QStringList{"createProject(true)", "databaseOpenParams(true)", "createProjectDatabase"}));
    EXPECT_FALSE(calls.contains("initialiseNewProject"));
    EXPECT_TRUE(app.closeProjectAction()->isEnabled());
}

TEST_F(ZephonAppTest, FileOpenedEventForAMissingFileReportsAndLeavesNoProject)
{
    BoxRecorder recorder;
    FileOpenedEvent open(app.temporaryFolder() + QStringLiteral("/missing.qtp"));
    EXPECT_TRUE(QCoreApplication::sendEvent(&app, &open));
    EXPECT_FALSE(app.isProjectOpen());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].title, QStringLiteral("Open project"));
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Failed to open the project"));
    EXPECT_EQ(app.takeCalls(), (QStringList{"createProject(true)", "currentDatabaseChanged(none)"}));
    EXPECT_FALSE(app.closeProjectAction()->isEnabled());
}

TEST_F(ZephonAppTest, ARequestWhileAnOpenDialogShowsDoesNothing)
{
    bool nestedResult = true;
    app.chooseProject = [&] {
        nestedResult = app.newProject();
        return QString();
    };
    EXPECT_FALSE(app.openProject());
    EXPECT_FALSE(nestedResult);
    EXPECT_FALSE(app.isProjectOpen());
    EXPECT_EQ(app.takeCalls(), QStringList{"chooseProjectToOpen"});
}
