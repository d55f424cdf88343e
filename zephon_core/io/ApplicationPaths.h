#pragma once

// Paths of the files and folders installed with the program: looked up in the
// program's own folder first and in its parent folder second (the layout of a
// development build, where the program sits one folder below the installed
// files). Any thread once the QCoreApplication exists; reads the file system.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QString>

// The program folder + "/" + `name` when that exists, else the program folder
// + "/../" + `name` when that exists, made canonical (symbolic links, "." and
// ".." resolved); empty when neither exists.
ZEPHON_CORE_EXPORT QString applicationFolderPath(const QString &name);
// As applicationFolderPath, without making the path canonical.
ZEPHON_CORE_EXPORT QString applicationFilePath(const QString &name);
// The program folder + "/resources" when it exists, else the program folder
// + "/../resources" when it exists; empty otherwise.
ZEPHON_CORE_EXPORT QString resourcesFolderPath();
// Makes "firmware:" names resolve through QDir's search paths, in order: the
// program folder + "/firmware", "firmware" and "../common/firmware" (the last
// two relative to the current folder). Replaces an earlier registration.
ZEPHON_CORE_EXPORT void registerFirmwareSearchPath();

namespace ApplicationPathsInternal {

// The look-up of applicationFolderPath and applicationFilePath with
// `programFolder` in place of the program's folder.
ZEPHON_CORE_EXPORT QString installedPath(const QString &programFolder, const QString &name, bool canonical);

} // namespace ApplicationPathsInternal
