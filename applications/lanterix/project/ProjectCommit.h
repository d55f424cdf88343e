#pragma once

// Bringing the design program's project database up to date for the file
// about to be written: the provenance record, the file name, the resource
// mask and the resource copies (the project's commit), and for "Save Project
// As New..." and "Archive Project" the resource folders copied into the new
// working folder and new replication identities. The framework's commit hook
// of the application object is commitProjectForSave.
//
// Failures are reported through the given MessageHandler, each with its own
// text, and make the call return false; nothing of a failed database edit
// remains in the database. No exception leaves these functions except a
// project of the wrong class (std::bad_cast, a programming error).
//
// Thread: GUI (inside the framework's save), or any thread that owns the
// project for the call.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/app/ZephonApp.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

class ArchiveProject;
class MessageHandler;
class OutsideResourcesPrompt;
class TanselLanterixProject;
class VersionedSettings;

namespace ProjectCommit {

// The modes of commitLanterixProject.
inline constexpr int kProvenanceOnly = 0; // provenance and database save only
inline constexpr int kSave = 1;           // also file name and resources
inline constexpr int kArchive = 2;        // as kSave, and every resource kind

// The resource mask of an archive: every kind.
inline constexpr quint32 kAllResourceKinds = 0xffff;

// The private key of the custom web interface's certificate, relative to a
// working folder.
inline constexpr const char *kCertificateKeyPath = "custom_certificate/certificate.pem";

} // namespace ProjectCommit

// Who decides about the unreviewed outside files a save would copy into the
// project (TanselProjectResourceManager::unreviewed): `prompt` asks the user
// (null: nobody can be asked, so none is copied); the paths the user allows
// are kept as accepted for the project in `settings` (null:
// VersionedSettings::instance()). Both are borrowed for the call.
struct OutsideResourceConsent
{
    OutsideResourcesPrompt *prompt = nullptr;
    VersionedSettings *settings = nullptr;
};

// The project's commit, in one transaction on its database:
//  - when the project is marked modified, appends the running build's
//    provenance record; otherwise, for a `newFile`, only reads the count;
//    either way the provenance count is kept in the project;
//  - modes 1 and 2: records the file name of `path` in the project
//    properties and, for mode 2, the resource mask 0xffff (each only when it
//    differs); rebases the resource manager's copies from
//    `previousWorkingFolder` (when given and different) to the project's
//    working folder, remembers the mask in the project and copies the
//    resources in use for it into "resources" of the working folder.
//    Unreviewed outside files among them are copied only when their paths
//    were accepted for the project or the user allows them through
//    `consent` (asked once, before the transaction opens); the others stay
//    outside, are left out of the file written next, and `messages` names
//    them after the commit, which still succeeds.
// Then commits, saves the database (a new revision when the project was
// marked modified) and clears the mark. After a successful commit the
// paths of the outside files still in use that are not unreviewed (chosen
// or allowed on this installation) are kept as accepted for the project in
// `consent`'s settings, so reopening it does not hold them back. Before anything is written the
// certificate key of the working folder is made owner-only. False, with the
// reason in `messages`, on a database error (the edit is rolled back), when
// a resource could not be copied or the key could not be protected; the
// modified mark then stays, so the next attempt appends provenance again.
[[nodiscard]] LANTERIX_EXPORT bool commitLanterixProject(TanselLanterixProject &project, int mode,
                                                         const QString &path, bool newFile, MessageHandler &messages,
                                                         const QString &previousWorkingFolder = QString(),
                                                         const OutsideResourceConsent &consent = {});

// Copies the resource folders ("resources", "framearrays", "media_images",
// "web_interface", "custom_theme", "custom_certificate", "io_modules",
// "gobos", "dmx_recordings", in that order) of `sourceFolder` into
// `targetFolder`: an existing target folder of the name is removed first; a
// source folder that does not exist is skipped. Stops at the first folder
// that cannot be removed or copied, reports it through `messages` and
// returns false. The certificate key of the target is made owner-only.
[[nodiscard]] LANTERIX_EXPORT bool copyResourceFolders(const QString &sourceFolder, const QString &targetFolder,
                                                       MessageHandler &messages);

// Gives every ProjectReplication of array 42 of `databaseId` a new identity
// in one transaction: object 0 takes `projectUuid`, every other a fresh
// random UUID. False, with the database's text in `messages`, when the
// transaction fails (nothing changed then).
[[nodiscard]] LANTERIX_EXPORT bool renewReplicationIdentities(Archive::DatabaseId databaseId,
                                                              const QUuid &projectUuid, MessageHandler &messages);

// Sets "custom_certificate/certificate.pem" of `workingFolder` to read and
// write for the owner only. True when the file does not exist or now has
// those permissions.
[[nodiscard]] LANTERIX_EXPORT bool restrictCertificateKey(const QString &workingFolder);

// The body of the application's commit hook. `project` must be a
// TanselLanterixProject (std::bad_cast otherwise). Save: mode 1 into the
// project's own file. SaveAsNew and ArchiveCopy: for an archive the header
// is marked as an archive copy; the resource folders of
// `openWorkingFolder` (the currently open project's) are copied into the
// project's working folder, the replication identities renewed, and the
// commit runs with mode 1 (new file) or 2. False, with the reason in
// `messages`, when any step failed. `consent` as for commitLanterixProject.
[[nodiscard]] LANTERIX_EXPORT bool commitProjectForSave(ZephonApp::CommitType type, const QString &path,
                                                        ArchiveProject &project, const QString &openWorkingFolder,
                                                        MessageHandler &messages,
                                                        const OutsideResourceConsent &consent = {});
