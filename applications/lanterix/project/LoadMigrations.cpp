#include "applications/lanterix/project/LoadMigrations.h"

#include "applications/common/appengine/ProjectFixups.h"
#include "applications/lanterix/project/ProjectDefaults.h"
#include "applications/lanterix/project/TanselEditorProject.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/TimelineRepairRecord.h"

#include <memory>
#include <utility>

void runLoadMigrations(TanselEditorProject &project, quint16 storedVersion, const FixtureLibrary &fixtureLibrary,
                       const KinetPowerSupplyLibrary &powerSupplies, LoadFixupPrompts &prompts,
                       const TriggerColumnDefaults &fillTriggerColumnDefaults)
{
    const Archive::DatabaseId databaseId = project.databaseId();
    TimelineRepairRecord repairRecord;
    if (storedVersion != 0) {
        // Held here so that the record outlives the project's share while
        // the pass reads it.
        const std::shared_ptr<LegacyStreamedData> legacy = project.legacyData();
        LegacyStreamedData none;
        const ServiceHosts hosts = installationServiceHosts();
        const LoadFixupSettings settings{hosts.cloudPortal, hosts.remoteSiteApi, fillTriggerColumnDefaults};
        try {
            fixupProject(databaseId, storedVersion, legacy ? *legacy : none, project.folderPath(), repairRecord,
                         fixtureLibrary, powerSupplies, prompts, settings);
        } catch (...) {
            project.releaseLegacyData();
            throw;
        }
        project.releaseLegacyData();
    }
    repairTimelines(databaseId, repairRecord);

    auto data = std::make_unique<TanselEditorProject::InitialisationData>();
    data->timelineChanges = std::move(repairRecord.changes);
    data->timelineReports = std::move(repairRecord.reports);
    project.setInitialisationData(std::move(data));
}
