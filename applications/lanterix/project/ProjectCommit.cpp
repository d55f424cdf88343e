#include "applications/lanterix/project/ProjectCommit.h"

#include "applications/lanterix/project/AcceptedResourceSources.h"
#include "applications/lanterix/project/OutsideResourcesPrompt.h"
#include "applications/lanterix/project/ProjectFolderNames.h"
#include "applications/lanterix/project/TanselLanterixProject.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/ProjectProvenance.h"
#include "components/lx_engine/programming/ProjectReplication.h"
#include "components/lx_engine/programming/TanselProjectResourceManager.h"
#include "zephon_core/app/BuildStrings.h"
#include "zephon_core/app/MessageHandler.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/io/FileUtils.h"
#include "zephon_core/util/VersionedSettings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSysInfo>

#include <vector>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ProjectCommit", text);
}

QString withSlash(const QString &folder, const char *name)
{
    return folder + QLatin1Char('/') + QLatin1String(name);
}

// Reports that the key could not be protected; false.
bool reportUnprotectedKey(const QString &workingFolder, MessageHandler &messages)
{
    messages.message(tr("The private key %1 could not be made readable by its owner only, so the project was not "
                        "saved.")
                         .arg(QDir::toNativeSeparators(withSlash(workingFolder, ProjectCommit::kCertificateKeyPath))));
    return false;
}

ProvenanceRecord runningBuild()
{
    ProvenanceRecord record;
    record.version = VersionedSettings::kApplicationVersion;
    record.revision = buildRevision();
    record.formatVersion = Archive::kCurrentFormatVersion;
    record.operatingSystem = QSysInfo::prettyProductName();
    return record;
}

// The unreviewed outside files that the commit of `mode` would copy in and
// that may now be copied: those whose paths were accepted for the project
// meanwhile and those the user allows through `consent`, whose paths are
// then accepted. Runs before the commit's transaction opens, since a prompt
// runs an event loop; reads the committed objects.
QSet<QUuid> reviewOutsideResources(Archive::DatabaseId databaseId, int mode, const OutsideResourceConsent &consent)
{
    const auto resources =
        Archive::getObject<TanselProjectResourceManager>(TanselProjectResourceManager::kObjectNumber, databaseId);
    if (!resources || resources->unreviewed().isEmpty())
        return {};
    quint32 mask = ProjectCommit::kAllResourceKinds;
    if (mode != ProjectCommit::kArchive) {
        const auto properties = Archive::getObject<ProjectProperties>(ProjectProperties::kObjectNumber, databaseId);
        if (!properties)
            return {}; // the commit reports the missing object
        mask = properties->resourceMask();
    }
    const QList<QUuid> outside = resources->unreviewedOutsideResources(mask);
    if (outside.isEmpty())
        return {};

    VersionedSettings &settings = consent.settings ? *consent.settings : VersionedSettings::instance();
    AcceptedResourceSources accepted(settings, Archive::databaseUuid(databaseId));
    QSet<QUuid> reviewed;
    std::vector<OutsideResourcesPrompt::File> asked;
    for (const QUuid &identity : outside) {
        const ResourceManager::Resource *record = resources->find(identity);
        if (accepted.contains(record->sourcePath))
            reviewed.insert(identity);
        else
            asked.push_back({identity, record->sourcePath, record->kindFlags & mask});
    }
    if (asked.empty() || !consent.prompt)
        return reviewed;

    const QSet<QUuid> allowed = consent.prompt->ask(asked);
    bool added = false;
    for (const OutsideResourcesPrompt::File &file : asked) {
        if (!allowed.contains(file.identity))
            continue;
        accepted.add(file.path);
        reviewed.insert(file.identity);
        added = true;
    }
    if (added)
        accepted.save();
    return reviewed;
}

// After a commit: the outside files the project still uses that are not
// unreviewed were chosen or allowed on this installation, so their paths are
// kept as accepted for the project. A save leaves the user's own files
// outside when their kinds are not stored in the project file (media clips
// by default); without this the next opening would mark them unreviewed and
// every upload would leave them out.
void acceptOwnOutsideResources(Archive::DatabaseId databaseId, const OutsideResourceConsent &consent)
{
    const auto resources =
        Archive::getObject<TanselProjectResourceManager>(TanselProjectResourceManager::kObjectNumber, databaseId);
    if (!resources)
        return;
    const QList<QUuid> outside = resources->outsideResources(~ResourceTypeMask(0));
    if (outside.isEmpty())
        return;
    VersionedSettings &settings = consent.settings ? *consent.settings : VersionedSettings::instance();
    AcceptedResourceSources accepted(settings, Archive::databaseUuid(databaseId));
    bool added = false;
    for (const QUuid &identity : outside) {
        const QString path = resources->filePath(identity);
        if (resources->unreviewed().contains(identity) || accepted.contains(path))
            continue;
        accepted.add(path);
        added = true;
    }
    if (added)
        accepted.save();
}

} // namespace

bool restrictCertificateKey(const QString &workingFolder)
{
    const QString path = withSlash(workingFolder, ProjectCommit::kCertificateKeyPath);
    const QFileInfo key(path);
    if (!key.exists() && !key.isSymLink())
        return true;
    // A link could hand the key's permissions to a file outside the folder:
    // only a plain file is changed.
    if (key.isSymLink() || !key.isFile())
        return false;
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!QFile::setPermissions(path, ownerOnly))
        return false;
    return (QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser)) == ownerOnly;
}

bool copyResourceFolders(const QString &sourceFolder, const QString &targetFolder, MessageHandler &messages)
{
    for (const char *name : ProjectFolders::kCopiedBySaveAs) {
        const QString source = withSlash(sourceFolder, name);
        const QString target = withSlash(targetFolder, name);
        if (QFileInfo::exists(target) && !FileUtils::removeRecursively(target, false)) {
            messages.message(tr("The folder %1 could not be replaced: its old contents could not be removed.")
                                 .arg(QDir::toNativeSeparators(target)));
            return false;
        }
        if (!QFileInfo(source).isDir())
            continue;
        if (!FileUtils::copyRecursively(source, target, true)) {
            messages.message(tr("The folder %1 could not be copied to %2.")
                                 .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target)));
            return false;
        }
    }
    if (!restrictCertificateKey(targetFolder))
        return reportUnprotectedKey(targetFolder, messages);
    return true;
}

bool renewReplicationIdentities(Archive::DatabaseId databaseId, const QUuid &projectUuid, MessageHandler &messages)
{
    return Archive::runTransaction(
        [&] {
            // The numbers first: the edits below must not run while the
            // iterator holds the array.
            std::vector<Archive::ObjectId> numbers;
            Archive::ArrayIterator<ProjectReplication> replications =
                Archive::arrayIteratorInContext(ProjectReplication::kArrayId, databaseId);
            while (replications.next())
                numbers.push_back(replications->objectId());
            for (const Archive::ObjectId number : numbers) {
                Archive::ObjectPtr<ProjectReplication> replication =
                    Archive::editObject<ProjectReplication>(number, databaseId);
                replication->setIdentity(number == ProjectReplication::kDefaultReplication ? projectUuid
                                                                                             : QUuid::createUuid());
            }
        },
        [&](const Archive::archive_exception &error) { messages.message(QString::fromUtf8(error.what())); }, {},
        databaseId);
}

bool commitLanterixProject(TanselLanterixProject &project, int mode, const QString &path, bool newFile,
                           MessageHandler &messages, const QString &previousWorkingFolder,
                           const OutsideResourceConsent &consent)
{
    const Archive::DatabaseId databaseId = project.databaseId();
    const QString workingFolder = project.folderPath();
    if (!restrictCertificateKey(workingFolder))
        return reportUnprotectedKey(workingFolder, messages);

    const bool modified = project.isModified();
    bool resourcesCopied = true;
    std::vector<OutsideResourcesPrompt::File> leftOut;
    try {
        const bool withResources = mode == ProjectCommit::kSave || mode == ProjectCommit::kArchive;
        const QSet<QUuid> reviewed =
            withResources ? reviewOutsideResources(databaseId, mode, consent) : QSet<QUuid>();

        Archive::Transaction transaction(databaseId);

        if (modified) {
            Archive::ObjectPtr<ProjectProvenance> provenance =
                Archive::editObject<ProjectProvenance>(ProjectProvenance::kObjectNumber, databaseId);
            provenance->append(runningBuild());
            project.setProvenanceCount(provenance->lastNumber());
        } else if (newFile) {
            const auto provenance =
                Archive::getObjectInContext<ProjectProvenance>(ProjectProvenance::kObjectNumber, databaseId);
            project.setProvenanceCount(provenance ? provenance->lastNumber() : 0);
        }

        if (withResources) {
            const auto properties =
                Archive::getObjectInContext<ProjectProperties>(ProjectProperties::kObjectNumber, databaseId);
            if (!properties)
                throw Archive::archive_exception(Archive::archive_exception::kObjectNotPresent,
                                                 ProjectProperties::kObjectNumber, ProjectProperties::kArrayId,
                                                 databaseId);
            const QString fileName = QFileInfo(path).fileName();
            const bool renamed = properties->fileName() != fileName;
            const bool widened = mode == ProjectCommit::kArchive
                && properties->resourceMask() != ProjectCommit::kAllResourceKinds;
            quint32 mask = properties->resourceMask();
            if (renamed || widened) {
                Archive::ObjectPtr<ProjectProperties> edited =
                    Archive::editObject<ProjectProperties>(ProjectProperties::kObjectNumber, databaseId);
                if (renamed)
                    edited->setFileName(fileName);
                if (widened)
                    edited->setResourceMask(ProjectCommit::kAllResourceKinds);
                mask = edited->resourceMask();
            }

            Archive::ObjectPtr<TanselProjectResourceManager> resources =
                Archive::editObject<TanselProjectResourceManager>(TanselProjectResourceManager::kObjectNumber,
                                                                  databaseId);
            if (!previousWorkingFolder.isEmpty() && previousWorkingFolder != workingFolder)
                resources->rebasePaths(previousWorkingFolder, workingFolder);
            project.setResourceTypeFlags(mask);
            resources->markReviewed(reviewed);
            const QList<QUuid> withheld = resources->unreviewedOutsideResources(mask);
            for (const QUuid &identity : withheld) {
                const ResourceManager::Resource *record = resources->find(identity);
                leftOut.push_back({identity, record->sourcePath, record->kindFlags & mask});
            }
            resourcesCopied = resources->localizeUsed(withSlash(workingFolder, ProjectFolders::kResources), mask,
                                                      QSet<QUuid>(withheld.begin(), withheld.end()));
        }

        transaction.commit();
        Archive::saveDatabase(databaseId, modified ? quint32(Archive::kSaveNewRevision) : 0u);
    } catch (const Archive::archive_exception &error) {
        messages.message(QString::fromUtf8(error.what()));
        return false;
    }
    project.setModified(false);
    acceptOwnOutsideResources(databaseId, consent);
    // The database is saved either way: a resource whose outside file is
    // gone must not block every later save, but the user learns that the
    // file being written lacks it.
    if (!resourcesCopied)
        messages.message(tr("Some resources used by the project could not be copied into it; they will be missing "
                            "from the saved file."));
    if (!leftOut.empty())
        messages.message(tr("These files named by the project were not copied into it, since you have not allowed "
                            "it; they are missing from the saved file:\n%1")
                             .arg(OutsideResourcesPrompt::listing(leftOut)));
    return true;
}

bool commitProjectForSave(ZephonApp::CommitType type, const QString &path, ArchiveProject &project,
                          const QString &openWorkingFolder, MessageHandler &messages,
                          const OutsideResourceConsent &consent)
{
    auto &lanterixProject = dynamic_cast<TanselLanterixProject &>(project);
    if (type == ZephonApp::Save)
        return commitLanterixProject(lanterixProject, ProjectCommit::kSave, path, false, messages, QString(), consent);

    const bool archive = type == ZephonApp::ArchiveCopy;
    if (archive)
        lanterixProject.header().origin = TanselProjectHeader::kOriginArchiveCopy;
    if (!openWorkingFolder.isEmpty() && openWorkingFolder != lanterixProject.folderPath()
        && !copyResourceFolders(openWorkingFolder, lanterixProject.folderPath(), messages))
        return false;
    if (!renewReplicationIdentities(lanterixProject.databaseId(), lanterixProject.uuid(), messages))
        return false;
    return commitLanterixProject(lanterixProject, archive ? ProjectCommit::kArchive : ProjectCommit::kSave, path,
                                 !archive, messages, openWorkingFolder, consent);
}
