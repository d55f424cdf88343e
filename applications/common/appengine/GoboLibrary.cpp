#include "applications/common/appengine/GoboLibrary.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

void GoboLibrary::setLibraryFolders(const QString &systemFolder, const QString &userFolder,
                                    const QString &downloadsFolder)
{
    m_systemFolder = systemFolder;
    m_userFolder = userFolder;
    m_downloadsFolder = downloadsFolder;
}

void GoboLibrary::loadLibraryFolder(const QString &libraryFolder)
{
    scan(libraryFolder);
}

void GoboLibrary::createOpenGobo()
{
    m_gobos[openGoboName()] = QString();
    m_hasOpenGobo = true;
}

void GoboLibrary::reload(const QString &projectPath)
{
    m_gobos.clear();
    m_projectGobos.clear();
    scan(m_systemFolder);
    scan(m_userFolder);
    scan(m_downloadsFolder);
    m_projectGobos = scan(projectPath);
    m_projectGobos.sort();
    if (m_hasOpenGobo)
        createOpenGobo();
}

QStringList GoboLibrary::projectGoboNames() const
{
    return m_projectGobos;
}

QStringList GoboLibrary::scan(const QString &folder)
{
    QStringList added;
    // An empty folder name stands for no folder, not for the current one.
    if (folder.isEmpty())
        return added;
    const QDir gobos(folder + QStringLiteral("/gobos"));
    if (!gobos.exists())
        return added;
    const QFileInfoList files =
        gobos.entryInfoList({QStringLiteral("*.png"), QStringLiteral("*.PNG")}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString name = file.completeBaseName();
        m_gobos[name] = file.absoluteFilePath();
        added.append(name);
    }
    return added;
}
