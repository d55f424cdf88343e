#pragma once

// The catalogue of the IO modules the open project can use. The project's
// own modules live in its working folder's "io_modules" folder, one package
// folder per module, named by the module's UUID in braces.
//
// Stand-in: knows the project's modules folder and writes it into the
// project file only; the IO-module runtime completes it with the library
// folders, the package entries, imports and the change signal.
//
// Thread: GUI. A plain value; borrows nothing.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QString>

class FileArchive;

class QUELBY_COMMON_EXPORT IoModuleLibrary
{
public:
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
    QString m_projectModulesFolder;
};
