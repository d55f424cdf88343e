#include "applications/lanterix/project/ProjectResourceUpdate.h"

#include "applications/lanterix/project/AcceptedResourceSources.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/util/VersionedSettings.h"

bool updateProjectResources(Archive::DatabaseId databaseId, const QString &workingFolder,
                            ChangedResourcesPrompt &prompt)
{
    return updateProjectResources(databaseId, workingFolder, prompt, VersionedSettings::instance());
}

bool updateProjectResources(Archive::DatabaseId databaseId, const QString &workingFolder,
                            ChangedResourcesPrompt &prompt, VersionedSettings &settings)
{
    Archive::ObjectPtr<TanselProjectResourceManager> manager =
        Archive::editObject<TanselProjectResourceManager>(TanselProjectResourceManager::kObjectNumber, databaseId);
    if (!manager)
        throw Archive::archive_exception(Archive::archive_exception::kObjectNotPresent,
                                         TanselProjectResourceManager::kObjectNumber,
                                         TanselProjectResourceManager::kArrayId, databaseId);
    manager->indexProject(workingFolder, databaseId);

    AcceptedResourceSources accepted(settings, Archive::databaseUuid(databaseId));
    bool choiceChanged = false;
    if (!manager->pendingUpdates().isEmpty()) {
        const auto properties = Archive::getObjectInContext<ProjectProperties>(ProjectProperties::kObjectNumber,
                                                                               databaseId);
        if (!properties)
            throw Archive::archive_exception(Archive::archive_exception::kObjectNotPresent,
                                             ProjectProperties::kObjectNumber, ProjectProperties::kArrayId,
                                             databaseId);
        const qint32 stored = properties->resourceUpdateChoice();
        const std::vector<ChangedResource> &changed = manager->changedResources();

        // An identity is confirmed only when every source path it would be
        // reloaded from was accepted here before.
        QSet<QUuid> unconfirmed;
        for (const ChangedResource &resource : changed) {
            if (!accepted.contains(resource.sourcePath))
                unconfirmed.insert(resource.identity);
        }

        if (stored == ProjectProperties::kNeverUpdate) {
            manager->clearPendingUpdates();
        } else if (stored == ProjectProperties::kAlwaysUpdate && unconfirmed.isEmpty()) {
            // every pending update stays
        } else {
            ChangedResourcesPrompt::Request request;
            request.resources = changed;
            request.unticked = unconfirmed;
            request.choice = stored == ProjectProperties::kAlwaysUpdate ? stored : ProjectProperties::kAlwaysAsk;
            request.confirmSources = !unconfirmed.isEmpty();
            const ChangedResourcesPrompt::Answer answer = prompt.ask(request);
            if (!answer.accepted) {
                manager->clearPendingUpdates();
            } else {
                if (answer.choice != stored) {
                    Archive::ObjectPtr<ProjectProperties> edited =
                        Archive::editObject<ProjectProperties>(ProjectProperties::kObjectNumber, databaseId);
                    edited->setResourceUpdateChoice(answer.choice);
                    choiceChanged = true;
                }
                if (answer.choice == ProjectProperties::kNeverUpdate)
                    manager->clearPendingUpdates();
                else if (answer.choice != ProjectProperties::kAlwaysUpdate || request.confirmSources)
                    manager->removePendingUpdates(answer.unticked);
                // "Always update" chosen over confirmed sources keeps them all.
            }
        }

        // The sources about to be copied are the user's choice: remember them.
        bool remembered = false;
        for (const ChangedResource &resource : changed) {
            if (manager->pendingUpdates().contains(resource.identity) && !accepted.contains(resource.sourcePath)) {
                accepted.add(resource.sourcePath);
                remembered = true;
            }
        }
        if (remembered)
            accepted.save();
    }

    const bool copied = manager->applyPendingUpdates(databaseId);

    // What is still outside now came with the file (or was just reloaded
    // with consent, so its path is accepted).
    QSet<QUuid> unreviewed;
    for (const QUuid &identity : manager->outsideResources(~ResourceTypeMask(0))) {
        if (!accepted.contains(manager->filePath(identity)))
            unreviewed.insert(identity);
    }
    manager->setUnreviewed(unreviewed);
    return copied || choiceChanged;
}
