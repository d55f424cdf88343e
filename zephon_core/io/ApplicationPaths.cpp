#include "zephon_core/io/ApplicationPaths.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

QString ApplicationPathsInternal::installedPath(const QString &programFolder, const QString &name, bool canonical)
{
    for (const QString &candidate : {programFolder + QLatin1Char('/') + name, programFolder + QStringLiteral("/../") + name}) {
        const QFileInfo info(candidate);
        if (info.exists())
            return canonical ? info.canonicalFilePath() : candidate;
    }
    return QString();
}

QString applicationFolderPath(const QString &name)
{
    return ApplicationPathsInternal::installedPath(QCoreApplication::applicationDirPath(), name, true);
}

QString applicationFilePath(const QString &name)
{
    return ApplicationPathsInternal::installedPath(QCoreApplication::applicationDirPath(), name, false);
}

QString resourcesFolderPath()
{
    return ApplicationPathsInternal::installedPath(QCoreApplication::applicationDirPath(),
                                                   QStringLiteral("resources"), false);
}

void registerFirmwareSearchPath()
{
    QDir::setSearchPaths(QStringLiteral("firmware"),
                         QStringList{QCoreApplication::applicationDirPath() + QStringLiteral("/firmware"),
                                     QStringLiteral("firmware"), QStringLiteral("../common/firmware")});
}
