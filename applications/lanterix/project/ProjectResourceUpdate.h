#pragma once

// The project-initialisation step that brings the project's resources up to
// date with their source files: the resource manager re-indexes the working
// folder, and the resources whose source file changed are reloaded or not as
// the project's resource update choice (ProjectProperties) and the user say.
//
// Source consent. A project file names the source paths of its resources,
// and "Always update from source path" copies those files into the project
// without asking; a project made elsewhere could so pull any readable file
// of this machine into its next save or upload. This installation therefore
// remembers the source paths the user accepted for each project
// (AcceptedResourceSources). A changed resource
// whose source path was never accepted here is never copied silently: the
// prompt lists it unticked, whatever the stored choice (except "Never
// update", which copies nothing), and only the rows the user ticks are
// copied; their paths are remembered.
//
// Outside files that a save would copy in (references without a stored
// copy) are settled later: this step marks those whose paths were never
// accepted as unreviewed in the resource manager, and the save's commit
// asks before copying them (ProjectCommit, OutsideResourcesPrompt).
//
// Thread: GUI.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/project/ChangedResourcesPrompt.h"
#include "components/lx_engine/programming/TanselProjectResourceManager.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QString>

class VersionedSettings;

// Runs inside the caller's open edit transaction of `databaseId` (the
// project's resource manager, array 37 / 27, and its ProjectProperties must
// exist: archive_exception code kObjectNotPresent otherwise): indexes
// `workingFolder`, settles the pending updates as described above (asking
// `prompt` when needed), rebinds the kept ones and marks the outside files
// whose paths were never accepted as unreviewed. True when resources were
// rebound to fresh copies or the stored choice changed. Accepted source
// paths are kept in `settings` (VersionedSettings::instance() by default).
LANTERIX_EXPORT bool updateProjectResources(Archive::DatabaseId databaseId, const QString &workingFolder,
                                            ChangedResourcesPrompt &prompt);
LANTERIX_EXPORT bool updateProjectResources(Archive::DatabaseId databaseId, const QString &workingFolder,
                                            ChangedResourcesPrompt &prompt, VersionedSettings &settings);
