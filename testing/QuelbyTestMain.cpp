// Test entry shared by every test executable. Each test process gets its own
// HOME and XDG folders under a temporary folder, so settings, working folders
// and caches never touch the developer's own, and a pinned time zone and
// locale, so date texts are the same on every machine.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include <cstdlib>
#include <ctime>

#if defined(QUELBY_TEST_APP_CUSTOM)
#include <QtCore/QCoreApplication>
#include <memory>
// Provided by the test executable; called once, after the environment is set.
std::unique_ptr<QCoreApplication> createTestApplication(int &argc, char **argv);
#elif defined(QUELBY_TEST_APP_WIDGETS)
#include <QtWidgets/QApplication>
using TestApplication = QApplication;
#elif defined(QUELBY_TEST_APP_GUI)
#include <QtGui/QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QtCore/QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {

void setDefaultEnv(const char *name, const char *value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);

    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quelby-test-home-XXXXXX"));
    if (!home.isValid()) {
        fprintf(stderr, "test main: cannot make a temporary HOME\n");
        return 2;
    }
    const QByteArray root = home.path().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("XDG_STATE_HOME", root + "/.local/state");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    QDir().mkpath(home.path() + QStringLiteral("/runtime"));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    setDefaultEnv("QT_QPA_PLATFORM", "offscreen");
    setDefaultEnv("TZ", "Europe/London");
    setDefaultEnv("LC_ALL", "C.UTF-8");
    tzset();

#if defined(QUELBY_TEST_APP_CUSTOM)
    const std::unique_ptr<QCoreApplication> app = createTestApplication(argc, argv);
#else
    TestApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
