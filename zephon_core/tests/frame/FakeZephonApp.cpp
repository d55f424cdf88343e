#include "FakeZephonApp.h"

#include "zephon_core/app/MessageHandler.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"
#include "zephon_core/io/FileArchive.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <array>

namespace {

const Archive::TypeRegistration s_registration{FakeFrameRecord::kTypeCode, "FakeFrameRecord",
                                               &Archive::factoryOf<FakeFrameRecord>};

const std::array<Archive::ArrayInfo, 3> &sectionTable()
{
    using Archive::ArrayInfo;
    static const std::array<ArrayInfo, 3> table{{
        {1, ArrayInfo::kBinaryForm, QStringLiteral("records"), 0},
        {2, ArrayInfo::kBinaryForm, QStringLiteral("others"), 0},
        {Archive::kNoArray, 0, QString(), 0},
    }};
    return table;
}

// Where a project's database lives inside its working folder.
QString databasePath(const QString &workingFolderPath)
{
    return workingFolderPath + QStringLiteral("/archive.qeva");
}

} // namespace

// The test main makes the application object through this.
std::unique_ptr<QCoreApplication> createTestApplication(int &argc, char **argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("QuelbyTests"));
    QCoreApplication::setApplicationName(QStringLiteral("FrameTest"));
    return std::make_unique<FakeZephonApp>(argc, argv);
}

void FakeFrameRecord::load(InStream &stream)
{
    stream >> m_value;
}

void FakeFrameRecord::save(OutStream &stream) const
{
    stream << m_value;
}

std::unique_ptr<Archive::ObjectBase> FakeFrameRecord::clone() const
{
    return std::make_unique<FakeFrameRecord>(*this);
}

FakeFrameProject::FakeFrameProject(bool keepFolder, const QString &baseFolder)
    : ArchiveProject(keepFolder, kProjectMaxFolders), m_baseFolder(baseFolder)
{
}

bool FakeFrameProject::writeContents(QIODevice *device, quint64 *, ProgressHandler *)
{
    FileArchive writer;
    if (!writer.open(FileArchive::kWrite, device, FileArchive::kGzipTar))
        return false;
    if (s_failContentWrites) {
        device->write("half a container");
        return false;
    }
    const QDir folder(folderPath());
    const QFileInfoList entries = folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (entry.fileName() == QLatin1String(kLockFileName))
            continue;
        const bool added = entry.isDir() ? writer.addFolder(entry.filePath(), QString())
                                         : writer.add(entry.filePath(), entry.fileName());
        if (!added)
            return false;
    }
    return writer.close();
}

FakeZephonApp::FakeZephonApp(int &argc, char **argv)
    : ZephonApp(argc, argv)
{
}

FakeZephonApp::~FakeZephonApp()
{
    // The project's database carries this object's callbacks.
    if (isProjectOpen())
        closeProjectNow(nullptr);
}

void FakeZephonApp::recordsChanged(const Archive::ArrayChangeSignal &)
{
    ++slotDeliveries;
}

void FakeZephonApp::onProjectModified(bool modified)
{
    record(QStringLiteral("onProjectModified(%1)").arg(modified ? "true" : "false"));
}

QString FakeZephonApp::projectFileExtension() const
{
    return QStringLiteral("qtp");
}

void FakeZephonApp::initialiseApplication(ProgressHandler &)
{
    record(QStringLiteral("initialiseApplication"));
}

std::unique_ptr<ArchiveProject> FakeZephonApp::createProject(bool keepFolder)
{
    record(QStringLiteral("createProject(%1)").arg(keepFolder ? "true" : "false"));
    return std::make_unique<FakeFrameProject>(keepFolder, m_temporary.path() + QStringLiteral("/projects"));
}

Archive::OpenParams FakeZephonApp::databaseOpenParams(const QString &workingFolderPath, bool existing)
{
    record(QStringLiteral("databaseOpenParams(%1)").arg(existing ? "true" : "false"));
    Archive::OpenParams params;
    params.path = databasePath(workingFolderPath);
    params.mustExist = existing;
    return params;
}

Archive::DatabaseId FakeZephonApp::createProjectDatabase()
{
    record(QStringLiteral("createProjectDatabase"));
    if (databaseFailure)
        databaseFailure();
    return Archive::createDatabase(Archive::FormatInfo(), sectionTable());
}

SoftwareVersion FakeZephonApp::storedSoftwareVersion(const Archive::OpenParams &)
{
    return SoftwareVersion(2, 16, 5);
}

quint16 FakeZephonApp::currentFormatVersion() const
{
    return formatVersion != 0 ? formatVersion : Archive::kCurrentFormatVersion;
}

QString FakeZephonApp::chooseProjectToOpen()
{
    record(QStringLiteral("chooseProjectToOpen"));
    return chooseProject ? chooseProject() : QString();
}

void FakeZephonApp::moveDatabaseToFolder(const QString &workingFolderPath, const QUuid &uuid,
                                         Archive::DatabaseId databaseId)
{
    record(QStringLiteral("moveDatabaseToFolder"));
    Archive::saveDatabaseAs(databasePath(workingFolderPath), Archive::kCurrentFormatVersion,
                            Archive::StorageForm::Keep, Archive::StorageLayout::Keep, uuid, databaseId);
}

Archive::DatabaseId FakeZephonApp::createArchiveDatabase(const QString &workingFolderPath, const QUuid &uuid,
                                                         MessageHandler &handler)
{
    record(QStringLiteral("createArchiveDatabase"));
    if (!copyArchives || !project())
        return Archive::kNoDatabase;
    Archive::DatabaseId copyId = Archive::kNoDatabase;
    try {
        const QString path = databasePath(workingFolderPath);
        Archive::saveDatabaseCopy(path, Archive::kCurrentFormatVersion, Archive::StorageForm::Keep,
                                  Archive::StorageLayout::Keep, uuid, project()->databaseId());
        // A default FormatInfo has autosave switched off.
        copyId = Archive::createDatabase(Archive::FormatInfo(), sectionTable());
        Archive::OpenParams params;
        params.path = path;
        params.mustExist = true;
        Archive::openDatabase(params, copyId);
        return copyId;
    } catch (const Archive::archive_exception &error) {
        if (copyId != Archive::kNoDatabase) {
            Archive::clearDatabase(copyId);
            Archive::closeDatabase(copyId);
        }
        handler.message(Archive::errorText(error.code()));
        return Archive::kNoDatabase;
    }
}

const std::vector<TransponderSubscription> &FakeZephonApp::changeSubscriptions() const
{
    record(QStringLiteral("changeSubscriptions"));
    return subscriptions;
}

void FakeZephonApp::beforeProjectLoad(Archive::DatabaseId)
{
    record(QStringLiteral("beforeProjectLoad"));
}

void FakeZephonApp::initialiseNewProject(Archive::DatabaseId, const ArchiveProjectInitialiser &)
{
    record(QStringLiteral("initialiseNewProject"));
}

int FakeZephonApp::migrateProject(ArchiveProject &, quint16 fileFormatVersion, ProgressHandler *, MessageHandler &)
{
    record(QStringLiteral("migrateProject(%1)").arg(fileFormatVersion));
    return 0;
}

bool FakeZephonApp::commitProject(CommitType type, const QString &, ArchiveProject &, MessageHandler &) const
{
    record(QStringLiteral("commitProject(%1)").arg(int(type)));
    return commitAnswer ? commitAnswer(type) : true;
}

void FakeZephonApp::projectIdentityChanged(const QString &workingFolderPath, const QUuid &uuid)
{
    record(QStringLiteral("projectIdentityChanged(%1)").arg(workingFolderPath.isEmpty() ? "none" : "folder"));
}

bool FakeZephonApp::initialiseProject(Archive::DatabaseId databaseId, ProgressHandler *)
{
    record(QStringLiteral("initialiseProject"));
    if (onInitialise)
        onInitialise(databaseId);
    return false;
}

void FakeZephonApp::closingProject(Archive::DatabaseId, ProgressHandler *)
{
    record(QStringLiteral("closingProject"));
    transpondersAtClosing = arrayTransponders().size() + objectTransponders().size();
}

void FakeZephonApp::currentDatabaseChanged(Archive::DatabaseId databaseId)
{
    record(QStringLiteral("currentDatabaseChanged(%1)").arg(databaseId == Archive::kNoDatabase ? "none" : "id"));
}

void FakeZephonApp::onArchiveEdit()
{
    // Only ever on the GUI thread.
    if (QThread::currentThread() == thread())
        ++archiveEdits;
}

void FakeZephonApp::beforeSaveAsNew(ProgressHandler *)
{
    record(QStringLiteral("beforeSaveAsNew"));
}

void FakeZephonApp::afterSaveAsNew(bool succeeded)
{
    record(QStringLiteral("afterSaveAsNew:%1").arg(succeeded));
}
