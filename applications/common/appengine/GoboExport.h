#pragma once

// Writing the project's gobo images into the project file: every PNG image
// (a regular file whose name ends in ".png") directly inside the working
// folder's "gobos" folder becomes the member "gobos/<file name>".
//
// Stand-in: copies the images the working folder holds (those the project
// file brought along when it was opened); the fixture library completes it
// by writing the images of the gobos the project's fixtures use, from its
// own gobo library.
//
// Thread: the caller's; uses only the writer and the folder it is given.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QString>

class FileArchive;

// `writer` is open for writing. True when every image was added (also when
// there is no "gobos" folder or it holds no image); a member that cannot be
// added does not stop the others, and the writer reports it again at close().
[[nodiscard]] QUELBY_COMMON_EXPORT bool exportGobosToArchive(FileArchive &writer, const QString &workingFolder);
