#include "zephon_core/util/VersionedSettings.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

namespace {

const char kChildFolderVariable[] = "QUELBY_SETTINGS_EXIT_CHILD_FOLDER";

} // namespace

// instance() is never destroyed and no event loop runs here, so only the
// flush at the application object's destruction can bring the value to disk.
// The test runs itself again in a child process that writes and exits.
TEST(VersionedSettingsExitTest, InstanceWritesReachTheDiskWhenTheApplicationEnds)
{
    const QString childFolder = qEnvironmentVariable(kChildFolderVariable);
    if (!childFolder.isEmpty()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, childFolder);
        QCoreApplication::setOrganizationName(QStringLiteral("Quelby Duzirire"));
        QCoreApplication::setApplicationName(QStringLiteral("Lanterix 2"));
        VersionedSettings::instance().setValue(QStringLiteral("File/LastProject"), QStringLiteral("/shows/last.ql2"));
        return;
    }

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildFolderVariable), folder.path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=VersionedSettingsExitTest.InstanceWritesReachTheDiskWhenTheApplicationEnds")});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(child.exitCode(), 0) << child.readAll().constData();

    QFile file(folder.filePath(QStringLiteral("Quelby Duzirire/Lanterix 2.conf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[2.16.5]\nFile\\LastProject=/shows/last.ql2\n"));
}
