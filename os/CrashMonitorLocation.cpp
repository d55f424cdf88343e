#include "os/CrashMonitorLocation.h"

#include "os/SharedClientInfo.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <unistd.h>

namespace {

// The path of the running executable, or empty when it cannot be read.
QString runningExecutablePath()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

// `path` without its last component; "/" stays "/".
QString parentFolder(const QString &path)
{
    return QFileInfo(path).path();
}

} // namespace

QString Internal::crashMonitorFolder(const QString &programPath, const QString &developmentSubfolder)
{
    const QString program = QDir::cleanPath(QDir::current().absoluteFilePath(programPath));
    const QString programFolder = parentFolder(program);
    if (QFile::exists(programFolder + QLatin1String(kCrashMonitorFileName)))
        return programFolder;

    QString base = parentFolder(parentFolder(programFolder));
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1); // the root folder
    return base + QStringLiteral("/crash_monitor/bin/") + developmentSubfolder;
}

void findCrashMonitor(int argc, char **argv, CrashMonitorConfig &config, const QString &developmentSubfolder)
{
    openSharedClientInfo(qint64(::getpid()));

    QString programPath;
    if (argc > 0 && argv && argv[0])
        programPath = QString::fromLocal8Bit(argv[0]);
    if (!programPath.contains(QLatin1Char('/')))
        programPath = runningExecutablePath();

    config.monitorFolder = Internal::crashMonitorFolder(programPath, developmentSubfolder);
    config.monitorFile = QLatin1String(kCrashMonitorFileName);
}
