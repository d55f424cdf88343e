#pragma once

// The gobo images the fixture models may name: the PNG files found in the
// "/gobos" folder of each library folder (system, user, downloads) and of the
// open project's working folder, plus the built-in "open" gobo. A gobo is
// named by its file's base name; a name found again in a later folder
// replaces the earlier entry.
//
// Start-up loads the system, the downloads and the user folder in that order
// and then makes the "open" gobo; each project activation (reload) forgets
// what the previous project brought and rescans the system, user and
// downloads folders and then the project's.
//
// Stand-in: it lacks the images themselves (only the file paths are kept),
// each folder's colour-name table ("/fixtures/colours.txt") and the writing
// of the gobos into a project archive.
//
// Thread: GUI. Owned by the application engine.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>

class QUELBY_COMMON_EXPORT GoboLibrary
{
public:
    // The name of the built-in gobo.
    static QString openGoboName() { return QStringLiteral("open"); }

    void setLibraryFolders(const QString &systemFolder, const QString &userFolder, const QString &downloadsFolder);

    // Adds the gobos of `libraryFolder` + "/gobos"; a missing folder adds
    // nothing.
    void loadLibraryFolder(const QString &libraryFolder);
    // Makes the built-in "open" gobo.
    void createOpenGobo();
    // Forgets every gobo but the built-in one, rescans the system, user and
    // downloads folders and then `projectPath` + "/gobos".
    void reload(const QString &projectPath);

    // Gobo name -> image file path; the built-in gobo has an empty path.
    const std::map<QString, QString> &gobos() const { return m_gobos; }
    // The names the open project's folder brought, in name order.
    QStringList projectGoboNames() const;
    bool contains(const QString &name) const { return m_gobos.count(name) != 0; }

private:
    // Adds the PNG files of `folder` + "/gobos"; returns the names added.
    QStringList scan(const QString &folder);

    QString m_systemFolder;
    QString m_userFolder;
    QString m_downloadsFolder;
    std::map<QString, QString> m_gobos;
    QStringList m_projectGobos;
    bool m_hasOpenGobo = false;
};
