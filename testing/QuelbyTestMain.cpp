// Test entry shared by every test executable. Each test process gets its own
// HOME and XDG folders under a temporary folder, so settings, working folders
// and caches never touch the developer's own, and a pinned time zone and
// locale, so date texts are the same on every machine.

#include "testing/PrivateEnvironment.h"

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

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);

    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quelby-test-home-XXXXXX"));
    if (!home.isValid()) {
        fprintf(stderr, "test main: cannot make a temporary HOME\n");
        return 2;
    }
    usePrivateEnvironment(home);

#if defined(QUELBY_TEST_APP_CUSTOM)
    const std::unique_ptr<QCoreApplication> app = createTestApplication(argc, argv);
#else
    TestApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
