#include "applications/common/appengine/IoModuleLibrary.h"

#include "os/DebugOutput.h"
#include "zephon_core/io/FileArchive.h"
#include "zephon_core/util/ProgressHandler.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

IoModuleLibrary::IoModuleLibrary(QString systemFolder, QString userFolder, QString downloadsFolder)
    : m_systemFolder(std::move(systemFolder))
    , m_userFolder(std::move(userFolder))
    , m_downloadsFolder(std::move(downloadsFolder))
{
}

void IoModuleLibrary::activateProject(const QString &projectPath, ProgressHandler *progress)
{
    m_projectModulesFolder = projectPath + QStringLiteral("/io_modules");
    if (!QDir().mkpath(m_projectModulesFolder))
        debugPrintf("Cannot make the IO-module folder %s\n", qPrintable(m_projectModulesFolder));
    // The four loading steps (library, downloads, user and project packages)
    // belong to the runtime; they take one unit each.
    runTasks(progress, {[] {}, [] {}, [] {}, [] {}});
}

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
