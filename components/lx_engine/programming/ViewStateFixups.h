#pragma once

// Load fix-up of the saved view states (array 35): splits the legacy
// all-in-one view state of very old projects into the separate view states,
// and prunes tab selections and per-object entries that name objects deleted
// since the project was saved.
//
// Thread: the GUI thread, inside the load transaction the caller has open;
// never commits.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/LoadFixupWorkingSets.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <functional>
#include <vector>

// Fills a list of trigger-tree column widths with the trigger editor's
// defaults (the editor makes it six entries long; entry 0 is left as it
// was). Supplied by the application, which owns the trigger editor.
using TriggerColumnDefaults = std::function<void(std::vector<qint32> &columns)>;

// Brings the view states of a project stored at `storedVersion` up to date:
// - above 66: an empty trigger column list is filled by
//   `fillTriggerColumnDefaults`;
// - 66 and below: the legacy view state (array 0, object 1) is copied into
//   the colour data, layout, interface, report, export, pixel-matrix, DALI,
//   timeline and trigger view states (created with their defaults when
//   missing) and then deleted; of its trigger column widths the first five
//   go to columns 1 to 5, after the defaults are filled, when it holds at
//   least five;
// - every load: the tab selections of the layout, DALI, pixel-matrix,
//   timeline, interface and trigger view states lose the numbers of objects
//   that no longer exist (a current tab that names none becomes the first
//   remaining tab, or none), and the per-layout, per-matrix and per-timeline
//   entries of missing objects are dropped;
// - below 300: the remaining layout views, except those of layouts in
//   `videoLayouts` (bit n for layout n; the canvases of video controllers),
//   have their centre multiplied by 10 and are marked valid;
// - below 200: preset filter 5 is dropped from the timeline view state;
// - 267 and below: the page-switcher set of the remembered new-interface
//   settings is emptied.
// A view state is edited only when one of these changes applies. A null
// `fillTriggerColumnDefaults` leaves an empty list empty (and, for the
// legacy copy, the list is made six entries long with zeros).
// Throws Archive::archive_exception for a database that is not open or
// when no transaction is open.
LX_ENGINE_EXPORT void fixupViewStates(quint16 storedVersion, Archive::DatabaseId databaseId,
                                      const VideoLayoutSet &videoLayouts,
                                      const TriggerColumnDefaults &fillTriggerColumnDefaults);
