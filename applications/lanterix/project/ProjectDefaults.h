#pragma once

// The objects every project database holds besides the user's own (project
// settings, view states, the resource manager, replication settings, built-in
// groups, object-folder roots, colour tags, one cue list per timeline and the
// built-in playback tables), and what a brand-new project receives from the
// new-project questions.
//
// Both run inside the one edit transaction in which the document frame opens
// or creates a project, on that transaction's thread: first
// ensureProjectDefaults for every project, then applyProjectInitialiser for a
// new one. Every database error (archive_exception) passes on to the caller,
// whose rollback leaves the database as it was; an object of another class at
// a section object's place is such an error (code 16, id taken).

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QString>

class TanselProjectInitialiser;

// The hosts of the cloud portal and of the remote-site API that new projects
// are given; set per installation.
struct LANTERIX_EXPORT ServiceHosts
{
    QString cloudPortal;
    QString remoteSiteApi;
};

// Read from the application's settings store, group "Installation", keys
// "CloudPortalHost" and "RemoteSiteApiHost"; empty texts when unset.
[[nodiscard]] LANTERIX_EXPORT ServiceHosts installationServiceHosts();

// The defaults pass: adds each missing section object, built-in group,
// object-folder root, view state, cue list of a timeline and built-in table;
// the six default colour tags only when array 59 is empty. Objects that are
// present are left untouched, so a second pass changes nothing.
LANTERIX_EXPORT void ensureProjectDefaults(Archive::DatabaseId databaseId);

// The 28 built-in fixture functions at their object numbers of array 1.
LANTERIX_EXPORT void createDefaultFunctions(Archive::DatabaseId databaseId);

// The new-project initialisation: the default functions and playback groups,
// then the project properties (0, 0) from the initialiser, the platform
// locale's date presentation, user API version 12 and the service hosts.
// Needs the project properties (made by ensureProjectDefaults); without them
// it throws archive_exception code 32 (object not present).
LANTERIX_EXPORT void applyProjectInitialiser(Archive::DatabaseId databaseId,
                                             const TanselProjectInitialiser &initialiser,
                                             const ServiceHosts &hosts = installationServiceHosts());
