#pragma once

// The design program's load hook: what runs, inside the load transaction,
// after an opened project's database has been read and before the project
// becomes current. The application object calls it from its load-migrations
// hook, after the preparation hook (built-in groups) and, for a new project,
// the new-project defaults.
//
// Thread: GUI, inside the open load transaction of the project's database;
// never commits.

#include "applications/lanterix/LanterixGlobal.h"

#include "components/lx_engine/programming/ViewStateFixups.h"

#include <QtCore/QtGlobal>

class FixtureLibrary;
class KinetPowerSupplyLibrary;
class LoadFixupPrompts;
class TanselEditorProject;

// For a stored version other than 0 (0: a project being created) runs the
// load fix-up pass (fixupProject) over the project's database with its
// legacy load record, working folder, `fixtureLibrary` and `powerSupplies`,
// then drops the project's share of the legacy record. The production
// service hosts come from the installation's settings;
// `fillTriggerColumnDefaults` is the trigger view's default column fill. In every case then
// runs the timeline load repair and hands what the two gathered to the
// project (TanselEditorProject::setInitialisationData).
//
// A project without a legacy record (not opened through prepareOpen) runs
// the pass over an empty one. Failure: the pass's exceptions pass on (the
// framework rolls the load back); the legacy record is dropped all the same.
LANTERIX_EXPORT void runLoadMigrations(TanselEditorProject &project, quint16 storedVersion,
                                       const FixtureLibrary &fixtureLibrary,
                                       const KinetPowerSupplyLibrary &powerSupplies, LoadFixupPrompts &prompts,
                                       const TriggerColumnDefaults &fillTriggerColumnDefaults = {});
