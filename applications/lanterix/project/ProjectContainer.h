#pragma once

// The project container: the gzip-compressed GNU tar archive that follows the
// header in a project file and holds the working folder's project content
// ("archive.qeva" with the database, "resources", "gobos", the custom web
// interface folders and "io_modules"). A file saved for one controller holds
// that controller's cue-list array in place of the project's cue lists, its
// matrix-effects frame files under "framearrays" and the 14-byte manifest
// ".migration".
//
// Thread: the whole-project save runs on the GUI thread, a controller's share
// on a background task; both only read the database and the working folder.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/project/ControllerSaveSelection.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class FileArchive;
class ProgressHandler;
class QIODevice;
class QRecursiveMutex;

// What a container save reads from.
struct ProjectContainerSources
{
    // The project's working folder (absolute path).
    QString workingFolder;
    // The project database (its resource manager, cue lists, frame arrays,
    // controllers).
    Archive::DatabaseId databaseId = Archive::kCurrentDatabase;
    // Held while a controller's save lists and copies the database folder,
    // so that a concurrent project save cannot change those files meanwhile;
    // null: none.
    QRecursiveMutex *folderLock = nullptr;
};

// Name of the controller manifest member.
inline constexpr const char *kControllerManifestName = ".migration";

// Writes the container to `device` (open for writing, positioned after the
// header), reporting on `progress` (may be null). True only when every member
// was added, the cue-list export (one controller) succeeded and the archive
// closed without error; otherwise false with `errorText` naming the member or
// step that failed (a save does not go on after a member that cannot be
// added). False also when the progress handler's cancel flag was found set
// (`errorText` "Saving cancelled"). `size` (may be null) receives the
// archive's estimated size.
[[nodiscard]] LANTERIX_EXPORT bool saveProjectContainer(QIODevice *device, const ProjectContainerSources &sources,
                                                        const ControllerSaveSelection &selection, quint64 *size,
                                                        ProgressHandler *progress, QString *errorText = nullptr);

// Adds, per frame array in id order, the controller's own frame file
// ("framearrays/{uuid}.ffa" in the working folder) under
// "framearrays/{uuid}.fa", or an empty entry when its UUID is in
// `alreadyPresent`; only for controllers of types 1, 2, 3, 7 and 10. Returns
// false when the user cancelled or a member could not be added (`errorText`
// says which); true otherwise, also when nothing was to be written.
[[nodiscard]] LANTERIX_EXPORT bool saveMatrixEffects(const QString &workingFolder, FileArchive &writer,
                                                     qint32 controller, const QSet<QUuid> &alreadyPresent,
                                                     ProgressHandler *progress,
                                                     Archive::DatabaseId databaseId = Archive::kCurrentDatabase,
                                                     QString *errorText = nullptr);

// The 14 manifest bytes: "Yuld", version 1 (16 bits), controller number and
// second number (32 bits each), big-endian.
[[nodiscard]] LANTERIX_EXPORT QByteArray controllerManifest(const ControllerSaveSelection &selection);
// Adds the manifest as the regular-file member ".migration"; false when it
// could not be added.
[[nodiscard]] LANTERIX_EXPORT bool writeControllerManifest(FileArchive &writer,
                                                           const ControllerSaveSelection &selection);

// Removes each listed subfolder of `folderPath` that exists, in list order.
// 0 when all are gone; 1 with `errorText` "Failed to remove old cached data"
// at the first that cannot be removed (the rest are left).
[[nodiscard]] LANTERIX_EXPORT int removeCachedFolders(const QString &folderPath, const QStringList &names,
                                                      QString &errorText);
