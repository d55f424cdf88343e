// The parts of the application object that work without it: the search
// paths, theme root, splash text and log file rules. The object itself is
// exercised by starting the program (ProgramStartTest).

#include "applications/lanterix/TanselApp.h"

#include "os/LogFile.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

TEST(TanselApp, SearchPathsPutDeveloperThemeThenThemeBeforeRoot)
{
    const struct
    {
        const char *name;
        QString developerTheme;
        QString theme;
        QStringList expected;
    } cases[] = {
        {"neither", {}, {}, {":/"}},
        {"theme only", {}, "light", {":/light", ":/"}},
        {"both", "/theme/mytheme", "dark", {":/theme/mytheme", ":/dark", ":/"}},
        {"developer theme only", "/theme/mytheme", {}, {":/theme/mytheme", ":/"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TanselApp::resourceSearchPaths(c.developerTheme, c.theme), c.expected);
    }
    EXPECT_EQ(TanselApp::themeResourceRoot(QStringLiteral("/home/dev/mytheme.rcc")), QStringLiteral("/theme/mytheme"));
    EXPECT_EQ(TanselApp::themeResourceRoot(QStringLiteral("/home/dev/my.theme.rcc")), QStringLiteral("/theme/my"));
}

TEST(TanselApp, SplashMessageTakesYearFromBuildDate)
{
    EXPECT_EQ(TanselApp::splashMessage(QStringLiteral("2.16.5"), QStringLiteral("Sep  3 2026")),
              QStringLiteral("Version 2.16.5\n\u00A9 2026 Quelby Duzirire"));
}

TEST(TanselApp, LogFolderFollowsTheSetting)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path() + QStringLiteral("/logs");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/old.log");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString defaultFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        + QStringLiteral("/Quelby Duzirire/Lanterix 2/Logs");

    const struct
    {
        const char *name;
        QString setting;
        QString expected;
    } cases[] = {
        {"unset: documents folder", {}, defaultFolder},
        {"existing folder", folder, folder},
        {"a file: its folder", file, folder},
        {"missing folder: its parent", folder + QStringLiteral("/missing"), folder},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TanselApp::logFolderFromSetting(c.setting), c.expected);
    }
    EXPECT_TRUE(QFileInfo(defaultFolder).isDir()) << "the default folder is made when missing";
}

TEST(TanselApp, OnlyPreReleasesStartALogFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDateTime time(QDate(2026, 9, 3), QTime(14, 5, 9));
    EXPECT_EQ(TanselApp::logFileName(time), QStringLiteral("Thu_September_3_2026_14_05_09.log"));

    EXPECT_EQ(TanselApp::startLogFile(SoftwareVersion(2, 16, 5), folder.path(), time), nullptr);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    std::unique_ptr<LogFile> log =
        TanselApp::startLogFile(SoftwareVersion(2, 16, 5, SoftwareVersion::kRc | 1), folder.path(), time);
    ASSERT_NE(log, nullptr);
    ASSERT_TRUE(log->isOpen());
    const QString path = folder.path() + QStringLiteral("/Thu_September_3_2026_14_05_09.log");
    EXPECT_EQ(log->path(), path);
    closeLogFile(std::move(log));

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().trimmed().endsWith("Lanterix 2.16.5 RC1 started"));
}
