#include "zephon_core/io/ApplicationPaths.h"

#include "IoTestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>

using ApplicationPathsInternal::installedPath;

TEST(ApplicationPaths, LooksBesideThenAboveTheProgramFolder)
{
    // root/bin is the program folder; root/real is what root/linked points at.
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).canonicalPath();
    const QString bin = root + QStringLiteral("/bin");
    ASSERT_TRUE(IoTest::writeFile(bin + QStringLiteral("/readme.html"), "beside"));
    ASSERT_TRUE(IoTest::writeFile(root + QStringLiteral("/readme.html"), "above"));
    ASSERT_TRUE(IoTest::writeFile(root + QStringLiteral("/help/Default.htm"), "help"));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/real/io_modules")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/real"), root + QStringLiteral("/linked")));

    const struct
    {
        const char *name;
        QString file;
        bool canonical;
        QString expected;
    } cases[] = {
        {"beside wins over above", "readme.html", false, bin + "/readme.html"},
        {"above when not beside", "help/Default.htm", false, bin + "/../help/Default.htm"},
        {"above, made canonical", "help/Default.htm", true, root + "/help/Default.htm"},
        {"links resolved when canonical", "linked/io_modules", true, root + "/real/io_modules"},
        {"links kept otherwise", "linked/io_modules", false, bin + "/../linked/io_modules"},
        {"neither beside nor above", "new_features/new_features.html", false, QString()},
        {"neither, canonical", "system_library", true, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(installedPath(bin, c.file, c.canonical), c.expected);
    }
}

TEST(ApplicationPaths, FirmwareNamesResolveThroughTheirSearchPath)
{
    const QStringList previous = QDir::searchPaths(QStringLiteral("firmware"));
    const auto restore = qScopeGuard([&] { QDir::setSearchPaths(QStringLiteral("firmware"), previous); });

    registerFirmwareSearchPath();
    EXPECT_EQ(QDir::searchPaths(QStringLiteral("firmware")),
              QStringList({QCoreApplication::applicationDirPath() + QStringLiteral("/firmware"),
                           QStringLiteral("firmware"), QStringLiteral("../common/firmware")}));

    QTemporaryDir dir;
    const QString oldCurrent = QDir::currentPath();
    const auto back = qScopeGuard([&] { QDir::setCurrent(oldCurrent); });
    ASSERT_TRUE(IoTest::writeFile(dir.filePath(QStringLiteral("common/firmware/x.bin")), "fw"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("work"))));
    ASSERT_TRUE(QDir::setCurrent(dir.filePath(QStringLiteral("work"))));
    EXPECT_EQ(IoTest::readFile(QStringLiteral("firmware:x.bin")), "fw");
}
