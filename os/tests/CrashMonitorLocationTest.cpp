#include "os/CrashMonitorLocation.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

void touch(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
}

} // namespace

TEST(CrashMonitorLocation, FindsMonitorBesideProgramElseDevelopmentLayout)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString r = root.path();
    ASSERT_TRUE(QDir().mkpath(r + "/Apps/Tool"));
    ASSERT_TRUE(QDir().mkpath(r + "/work/build/bin"));
    touch(r + "/Apps/Tool/quelby_monitor.exe");

    const struct
    {
        const char *name;
        QString programPath;
        QString expected;
    } cases[] = {
        {"monitor beside the program", r + "/Apps/Tool/app", r + "/Apps/Tool"},
        {"development build", r + "/work/build/bin/app", r + "/work/crash_monitor/bin/tansel"},
        {"dotted path is cleaned first", r + "/work/build/./bin/../bin/app", r + "/work/crash_monitor/bin/tansel"},
        {"program near the root never climbs past it", "/bin/app", "/crash_monitor/bin/tansel"},
        {"program in the root", "/app", "/crash_monitor/bin/tansel"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Internal::crashMonitorFolder(c.programPath, QStringLiteral("tansel")), c.expected);
    }
}

TEST(CrashMonitorLocation, FillsRecordAndKeepsServiceName)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir().mkpath(root.path() + "/Tool"));
    touch(root.path() + "/Tool/quelby_monitor.exe");
    QByteArray program = (root.path() + "/Tool/app").toLocal8Bit();
    char *argv[] = {program.data(), nullptr};

    CrashMonitorConfig config;
    config.serviceName = QStringLiteral("kept");
    findCrashMonitor(1, argv, config, QStringLiteral("tansel"));
    EXPECT_EQ(config.monitorFolder, root.path() + "/Tool");
    EXPECT_EQ(config.monitorFile, QStringLiteral("/quelby_monitor.exe"));
    EXPECT_EQ(config.serviceName, QStringLiteral("kept"));
}

TEST(CrashMonitorLocation, BareOrMissingProgramNameUsesRunningExecutable)
{
    // A bare name (started through PATH) or no argument at all must not be
    // taken for a folder: the running test executable's folder is used.
    const QString own = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    ASSERT_FALSE(own.isEmpty());
    const QString expected = Internal::crashMonitorFolder(own, QStringLiteral("tansel"));

    QByteArray bare("quelby_lanterix");
    char *bareArgv[] = {bare.data(), nullptr};
    char *emptyArgv[] = {nullptr};
    const struct
    {
        const char *name;
        int argc;
        char **argv;
    } cases[] = {{"bare name", 1, bareArgv}, {"no arguments", 0, emptyArgv}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CrashMonitorConfig config;
        findCrashMonitor(c.argc, c.argv, config, QStringLiteral("tansel"));
        EXPECT_EQ(config.monitorFolder, expected);
    }
}
