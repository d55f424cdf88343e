#include "applications/lanterix/TanselAppHooks.h"

#include "applications/lanterix/ProductNames.h"
#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "components/lx_engine/programming/TanselProjectResourceManager.h"
#include "zephon_core/app/DatabaseBuildInfo.h"
#include "zephon_core/app/MessageHandler.h"
#include "zephon_core/app/TanselBaseProject.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/OpenParams.h"
#include "zephon_core/archive/Transaction.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QDate>
#include <QtCore/QLocale>

#include <vector>

namespace {

constexpr quint32 kPersistentBinary = Archive::ArrayInfo::kBinaryForm;
// Binary, and no file: the usage records are rebuilt whenever a project opens.
constexpr quint32 kTransientBinary = Archive::ArrayInfo::kBinaryForm | 0x3fffffffu;

QString databasePath(const QString &folder)
{
    return folder + QLatin1Char('/') + QLatin1String(TanselBaseProject::kDatabaseFolderName);
}

QDate parseBuildDate(const QString &text)
{
    return QLocale(QStringLiteral("en_US")).toDate(text.simplified(), QStringLiteral("MMM d yyyy"));
}

} // namespace

namespace TanselAppHooks {

std::span<const Archive::ArrayInfo> archiveSectionTable()
{
    static const std::vector<Archive::ArrayInfo> table{
        Archive::ArrayInfo{0, kPersistentBinary, QStringLiteral("misc"), 25},
        Archive::ArrayInfo{35, kPersistentBinary, QStringLiteral("user_interface_state"), 16},
        Archive::ArrayInfo{42, kPersistentBinary, QStringLiteral("project_replication"), 100},
        Archive::ArrayInfo{37, kTransientBinary, QStringLiteral("usage_tracker"), 41},
        Archive::ArrayInfo{Archive::kNoArray, 0, QString(), 0},
    };
    return table;
}

bool savedByNewerBuild(const QByteArray &savedByBlock, const QString &programBuildDate)
{
    QDataStream stream(savedByBlock);
    DatabaseBuildInfo info;
    // A block cut short still counts as far as it was read: its date is then
    // empty or the one read whole.
    (void)readDatabaseBuildInfo(stream, info);
    if (info.buildDate.isEmpty())
        return false;
    const QDate stored = parseBuildDate(info.buildDate);
    const QDate program = parseBuildDate(programBuildDate);
    return stored.isValid() && program.isValid() && stored > program;
}

bool explainOpenFailure(const QByteArray &savedByBlock, const QString &programBuildDate, MessageHandler &handler)
{
    if (!savedByNewerBuild(savedByBlock, programBuildDate))
        return false;
    handler.message(QCoreApplication::translate(
                        "TanselApp",
                        "The project appears to have been saved in a more recently released version of %1 for an "
                        "older minor version.\nA newer point release of %1 will be needed to open this project.")
                        .arg(QLatin1String(kShortProductName)));
    return true;
}

void moveDatabase(const QString &targetFolder, const QUuid &uuid, Archive::DatabaseId databaseId)
{
    Archive::saveDatabaseAs(databasePath(targetFolder), Archive::kCurrentFormatVersion, Archive::StorageForm::Keep,
                            Archive::StorageLayout::Keep, uuid, databaseId);
}

Archive::DatabaseId createArchiveDatabase(const QString &targetFolder, const QUuid &uuid, MessageHandler &messages,
                                          Archive::DatabaseId sourceId)
{
    Archive::DatabaseId archiveId = Archive::kNoDatabase;
    try {
        const QString path = databasePath(targetFolder);
        Archive::saveDatabaseCopy(path, Archive::kCurrentFormatVersion, Archive::StorageForm::Keep,
                                  Archive::StorageLayout::Folder, uuid, sourceId);

        archiveId = Archive::createDatabase(
            makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
            archiveSectionTable());
        Archive::OpenParams params;
        params.path = path;
        params.version = Archive::kCurrentFormatVersion;
        params.mustExist = true;
        writeDatabaseBuildInfo(params.headerBlob);
        Archive::openDatabase(params, archiveId);

        Archive::Transaction transaction(archiveId);
        const auto resources = Archive::getObject<TanselProjectResourceManager>(
            TanselProjectResourceManager::kObjectNumber, sourceId);
        if (resources) {
            Archive::ObjectPtr<Archive::ObjectBase> copy(resources->clone());
            Archive::ObjectId number = TanselProjectResourceManager::kObjectNumber;
            Archive::createObject(TanselProjectResourceManager::kArrayId, number, copy, archiveId);
        }
        transaction.commit();
        return archiveId;
    } catch (const Archive::archive_exception &error) {
        messages.message(QString::fromUtf8(error.what()));
        if (archiveId != Archive::kNoDatabase && Archive::databaseExists(archiveId)) {
            Archive::clearDatabase(archiveId);
            Archive::closeDatabase(archiveId);
        }
        return Archive::kNoDatabase;
    }
}

} // namespace TanselAppHooks
