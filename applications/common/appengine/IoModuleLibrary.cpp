#include "applications/common/appengine/IoModuleLibrary.h"

#include "zephon_core/io/FileArchive.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

bool IoModuleLibrary::exportToArchive(FileArchive &writer) const
{
    if (m_projectModulesFolder.isEmpty())
        return true;
    const QDir folder(m_projectModulesFolder);
    if (!folder.exists())
        return true;
    const QFileInfoList packages =
        folder.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &package : packages) {
        if (!writer.addFolder(package.filePath(), QStringLiteral("io_modules")))
            return false;
    }
    return true;
}
