#pragma once

// The catalogue of the IO modules the open project can use. The project's
// own modules live in its working folder's "io_modules" folder, one package
// folder per module, named by the module's UUID in braces.
//
// Stand-in: knows its three library folders and the project's modules
// folder, makes that folder on activation and writes it into the project
// file; the IO-module runtime completes it with the loading steps, the
// package entries, imports and the change signal.
//
// Thread: GUI. A plain value; borrows nothing.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QString>

class FileArchive;
class ProgressHandler;

class QUELBY_COMMON_EXPORT IoModuleLibrary
{
public:
    IoModuleLibrary() = default;
    // The library's system, user and downloads folders.
    IoModuleLibrary(QString systemFolder, QString userFolder, QString downloadsFolder);

    const QString &systemFolder() const { return m_systemFolder; }
    const QString &userFolder() const { return m_userFolder; }
    const QString &downloadsFolder() const { return m_downloadsFolder; }

    // Activation for the project whose working folder is `projectPath`: its
    // modules folder ("io_modules" in it) is made when missing, then the
    // loading steps run under `progress` (may be null). A folder that cannot
    // be made is reported on the debug output; the project then has no modules.
    void activateProject(const QString &projectPath, ProgressHandler *progress);

    // The project's modules folder (the working folder's "io_modules").
    const QString &projectModulesFolder() const { return m_projectModulesFolder; }
    void setProjectModulesFolder(const QString &folder) { m_projectModulesFolder = folder; }

    // Adds every package folder of the project's modules folder, in name
    // order and with all its contents, under "io_modules/<folder name>" to
    // `writer` (open for writing); files directly in the modules folder are
    // not packages and are left out. True when every package was added (also
    // when there are none); the first one that fails stops the step.
    [[nodiscard]] bool exportToArchive(FileArchive &writer) const;

private:
    QString m_systemFolder;
    QString m_userFolder;
    QString m_downloadsFolder;
    QString m_projectModulesFolder;
};
