// The application object's file operations on a real project: a new
// project's content, its display name before and after it has a file, the
// silent save, and what the open dialog is asked for. Dialogs are answered
// by hooks.

#include "applications/lanterix/TanselApp.h"
#include "applications/lanterix/apptests/EnsureLaunched.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/Timeline.h"
#include "components/lx_engine/programming/TimelineViewState.h"
#include "zephon_core/app/ArchiveProject.h"
#include "zephon_core/app/MessageHandler.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/util/RememberedFileDialogs.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>

namespace {

class CollectingHandler : public MessageHandler
{
public:
    void message(const QString &text) override { messages.append(text); }
    QStringList messages;
};

int countOf(Archive::ArrayId arrayId, Archive::DatabaseId databaseId)
{
    int count = 0;
    Archive::ArrayIterator<> it = Archive::arrayIterator(arrayId, databaseId);
    while (it.next())
        ++count;
    return count;
}

} // namespace

TEST(ProjectFiles, NewProjectContentNameAndSilentSave)
{
    auto *app = TanselApp::instance();
    ASSERT_NE(app, nullptr);
    ensureLaunched(*app);
    ASSERT_TRUE(app->isLaunched());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("site.archive.ql2"));
    QString openTitle;
    QString openFilter;
    FileDialogHooks dialogs;
    dialogs.saveDialog = [&](QWidget *, const QString &, const QString &, const QString &, QString *) { return path; };
    dialogs.openDialog = [&](QWidget *, const QString &title, const QString &, const QString &filter, QString *) {
        openTitle = title;
        openFilter = filter;
        return QString();
    };
    const FileDialogHooks previousDialogs = setFileDialogHooks(dialogs);
    const ZephonApp::QuestionHook previousQuestions =
        ZephonApp::setQuestionHook([](QMessageBox &box) { return box.button(QMessageBox::Discard); });

    ASSERT_TRUE(app->newProject());
    const Archive::DatabaseId db = app->project()->databaseId();
    // Without the wizard: one type-1 controller with its two DMX outputs,
    // one timeline, one ordinary layout, the lighting preset filters.
    EXPECT_EQ(countOf(Controller::kArrayId, db), 1);
    EXPECT_EQ(countOf(Universe::kArrayId, db), 2);
    EXPECT_EQ(countOf(Timeline::kArrayId, db), 1);
    EXPECT_EQ(countOf(Layout::kArrayId, db), 1);
    EXPECT_EQ(Archive::getObject<TimelineViewState>(8, db)->presetFilters(), (std::vector<quint32>{0, 1}));

    EXPECT_EQ(app->projectDisplayName(), QStringLiteral("unnamed"));
    CollectingHandler handler;
    EXPECT_FALSE(app->saveOpenProject(handler)) << "no file to save to yet";
    EXPECT_EQ(handler.messages.size(), 1);

    ASSERT_TRUE(app->saveProject());
    EXPECT_EQ(app->projectDisplayName(), QStringLiteral("site"));
    app->setProjectModified(true);
    handler.messages.clear();
    EXPECT_TRUE(app->saveOpenProject(handler));
    EXPECT_TRUE(handler.messages.isEmpty());
    EXPECT_FALSE(app->project()->isModified());
    EXPECT_TRUE(QFileInfo(path).isFile());

    EXPECT_FALSE(app->openProject());
    EXPECT_EQ(openTitle, QStringLiteral("Choose a project to open"));
    EXPECT_EQ(openFilter, QStringLiteral("Lanterix project (*.ql2 *.vl2)"));

    EXPECT_TRUE(app->closeProject());
    EXPECT_EQ(app->projectDisplayName(), QStringLiteral("unnamed"));
    ZephonApp::setQuestionHook(previousQuestions);
    setFileDialogHooks(previousDialogs);
}
