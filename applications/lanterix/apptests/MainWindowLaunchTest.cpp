// Starts the design program's application object as the program does (no
// splash screen, no GPU), lets its launch build the main window, checks the
// window, its menu and its title with no project open, takes a picture of
// it, closes it and checks that its geometry reached the settings store.

#include "applications/common/appengine/IssueTracker.h"
#include "applications/lanterix/TanselApp.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/TanselGUI.h"
#include "applications/lanterix/TanselWindow.h"
#include "applications/lanterix/widgets/NewProjectWizard.h"
#include "applications/lanterix/widgets/RebuildProgressAction.h"
#include "applications/lanterix/widgets/SaveNotificationAction.h"
#include "applications/lanterix/widgets/TanselViewTabBar.h"
#include "zephon_core/app/UndoController.h"
#include "zephon_core/util/VersionedSettings.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <memory>

std::unique_ptr<QCoreApplication> createTestApplication(int &, char **)
{
    static int argc = 3;
    static char program[] = "quelby_lanterix";
    static char noSplash[] = "--nosplash";
    static char noGpu[] = "--disable_opencl";
    static char *argv[] = {program, noSplash, noGpu, nullptr};
    // New projects take the wizard's default choice (one controller of type
    // 1) without a modal dialog.
    NewProjectWizard::setAnswerHook([](NewProjectWizard &) { return true; });
    return std::make_unique<TanselApp>(argc, argv);
}

namespace {

QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

TEST(MainWindowLaunch, ShowsThePrimaryWindowAndStoresItsGeometryOnClose)
{
    const QString picturePath = QDir::tempPath() + QStringLiteral("/main-window-launch.png");
    QFile::remove(picturePath);

    bool checked = false;
    QTimer::singleShot(0, [&] {
        TanselGUI *gui = TanselGUI::instance();
        ASSERT_NE(gui, nullptr) << "the launch makes the main-window controller";
        TanselWindow *primary = gui->primaryWindow();
        ASSERT_NE(primary, nullptr);
        EXPECT_TRUE(primary->isVisible());
        EXPECT_EQ(primary->objectName(), QStringLiteral("topLevelWidget"));
        EXPECT_EQ(primary->windowTitle(), QStringLiteral("Project - Lanterix [Primary Window]"));
        EXPECT_EQ(gui->windowView(primary), TanselGUI::ProjectView);
        EXPECT_EQ(gui->windowKey(primary), QStringLiteral("1"));

        auto *toolbar = primary->findChild<QToolBar *>(QStringLiteral("duzirireToolBar"));
        ASSERT_NE(toolbar, nullptr);
        auto *menuButton = toolbar->findChild<QToolButton *>(QStringLiteral("mainMenuButton"));
        ASSERT_NE(menuButton, nullptr);
        ASSERT_EQ(menuButton->menu(), gui->mainMenu());
        EXPECT_EQ(gui->mainMenu()->objectName(), QStringLiteral("mainMenu"));
        EXPECT_EQ(menuButton->popupMode(), QToolButton::InstantPopup);

        // The status actions lead the main toolbar; Help, then undo and redo
        // after a separator, close it.
        const TanselApp *app = TanselApp::instance();
        const QList<QAction *> bar = toolbar->actions();
        ASSERT_GE(bar.size(), 8);
        EXPECT_EQ(bar[0], static_cast<QAction *>(app->saveNotificationAction()));
        EXPECT_EQ(bar[1], static_cast<QAction *>(app->rebuildProgressAction()));
        EXPECT_EQ(bar[2], gui->cloudLoginAction());
        EXPECT_EQ(bar[3], app->engine()->issueTracker->showIssuesAction());
        EXPECT_EQ(bar[4], app->helpAction());
        EXPECT_TRUE(bar[5]->isSeparator());
        EXPECT_EQ(bar[6], UndoController::instance()->undoAction());
        EXPECT_EQ(bar[7], UndoController::instance()->redoAction());
        EXPECT_EQ(app->sendFeedbackAction()->text(), QStringLiteral("Send Feedback"));
        EXPECT_FALSE(app->reportsAction()->isEnabled()) << "no project is open";

        // Audio and Timecode Viewer are in the menu but hidden without their features.
        const QStringList expected{
            "Save Project", "Save Project As New...", "Archive Project", "Upload", "-",
            "Audio Viewer", "Timecode Viewer", "Output Viewer", "Controller Log Viewer", "-",
            "Import Object...", "Export Object...", "Preferences...", "Update Software...", "Help", "About", "-",
            "Exit"};
        EXPECT_EQ(menuTexts(gui->mainMenu()), expected);
        EXPECT_FALSE(gui->audioViewerAction()->isVisible());
        EXPECT_FALSE(gui->timecodeViewerAction()->isVisible());
        EXPECT_FALSE(gui->updateSoftwareAction()->isVisible());
        EXPECT_FALSE(gui->importObjectAction()->isEnabled()) << "no project is open";
        EXPECT_FALSE(gui->exportObjectAction()->isEnabled());

        TanselViewTabBar *tabs = gui->tabBar(primary);
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->availableViews(), TanselGUI::kNoProjectViewsMask);
        EXPECT_FALSE(tabs->isPopOutEnabled());

        const QPixmap picture = primary->grab();
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(picturePath));

        primary->close();
        checked = true;
    });
    // Closing the only window ends the event loop.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(QImage(picturePath).width() >= 900);

    VersionedSettings &settings = VersionedSettings::instance();
    settings.sync();
    EXPECT_TRUE(settings.value(QStringLiteral("Geometry/1/Size"), QVariant(), false).toSize().isValid());
    EXPECT_TRUE(settings.value(QStringLiteral("Geometry/1/Position"), QVariant(), false).isValid());
    EXPECT_EQ(settings.value(QStringLiteral("Geometry/1/Maximised"), QVariant(), false), QVariant(false));

    // The INI file itself, as another program would read it.
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Quelby Duzirire/Lanterix 2.conf");
    QSettings ini(file, QSettings::IniFormat);
    EXPECT_TRUE(ini.value(settings.versionGroup() + QStringLiteral("/Geometry/1/Size")).toSize().isValid());
}
