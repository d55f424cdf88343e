#include "zephon_core/archive/DatabaseFiles.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayBase.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseHeaderFile.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TextInStream.h"
#include "zephon_core/archive/TextOutStream.h"
#include "zephon_core/util/ProgressHandler.h"
#include "os/DebugOutput.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <memory>
#include <mutex>
#include <vector>

namespace Archive {

namespace {

using Internal::DatabaseHeader;
using Internal::DatabaseHeaderFile;

constexpr quint32 kEndOfArrays = 0xFFFFFFFFu;
constexpr qsizetype kContextCaller = 2;

[[noreturn]] void fail(int code, const Database &database, ArrayId arrayId = kNoArray)
{
    throw archive_exception(code, kNoObject, arrayId, database.id());
}

void requireInitialised(const Database &database)
{
    if (!database.isInitialised())
        fail(archive_exception::kDatabaseNotInitialised, database);
}

// Calls callback [1] with false however the save ends.
class SaveEndNotice
{
public:
    SaveEndNotice(DatabaseCallbacks callbacks, DatabaseId id) : m_callbacks(std::move(callbacks)), m_id(id)
    {
        if (m_callbacks.save)
            m_callbacks.save(m_id, true);
    }
    ~SaveEndNotice()
    {
        if (!m_callbacks.save)
            return;
        try {
            m_callbacks.save(m_id, false);
        } catch (const std::exception &e) {
            debugPrintf("%s - in the save-end callback of database %d\n", e.what(), int(m_id));
        }
    }
    SaveEndNotice(const SaveEndNotice &) = delete;
    SaveEndNotice &operator=(const SaveEndNotice &) = delete;

private:
    const DatabaseCallbacks m_callbacks;
    const DatabaseId m_id;
};

// Gives every array one storage form while a copy is written and puts the
// arrays' own forms back afterwards.
class ArrayFormOverride
{
public:
    ArrayFormOverride(const Database &database, bool binary)
    {
        for (const ArrayId id : database.arrayOrder()) {
            ArrayBase *array = database.array(id);
            m_saved.emplace_back(array, array->setBinary(binary));
        }
    }
    ~ArrayFormOverride()
    {
        for (const auto &[array, wasBinary] : m_saved)
            array->setBinary(wasBinary);
    }
    ArrayFormOverride(const ArrayFormOverride &) = delete;
    ArrayFormOverride &operator=(const ArrayFormOverride &) = delete;

private:
    std::vector<std::pair<ArrayBase *, bool>> m_saved;
};

// Runs a write; stream failures become code 7, the database's own errors
// pass as they are.
template <class Write>
void asSaveError(const Database &database, Write write)
{
    try {
        write();
    } catch (const archive_exception &) {
        throw;
    } catch (const std::runtime_error &e) {
        debugPrintf("%s - writing database %d to %s\n", e.what(), int(database.id()),
                    qPrintable(database.path()));
        fail(archive_exception::kFileSaveError, database);
    }
}

// ---- single file ----

void writeDatabaseElement(const Database &database, OutStream &stream, const QUuid &uuid,
                          const DatabaseCallbacks &callbacks)
{
    stream.beginElement(StreamCode::ArchiveDatabase, true);
    stream << uuid << database.revisionUuid();
    for (const ArrayId id : database.arrayOrder()) {
        stream << quint32(id);
        database.array(id)->save(&stream, stream.version(), QString(), true, &callbacks);
    }
    stream << kEndOfArrays;
    stream.endElement(StreamCode::ArchiveDatabase);
}

template <class Stream>
void writeSingleFileWith(const Database &database, const QString &path, quint16 version, const QUuid &uuid,
                         const DatabaseCallbacks &callbacks)
{
    Stream stream(version);
    stream.open(path, database.headerBlob());
    writeDatabaseElement(database, stream, uuid, callbacks);
    // close() reports write errors; the destructor would only print them.
    stream.close();
}

void writeSingleFile(const Database &database, const QString &path, bool binary, quint16 version,
                     const QUuid &uuid, const DatabaseCallbacks &callbacks)
{
    if (binary)
        writeSingleFileWith<BinaryOutStream>(database, path, version, uuid, callbacks);
    else
        writeSingleFileWith<TextOutStream>(database, path, version, uuid, callbacks);
}

std::unique_ptr<InStream> openInStream(const QString &path, bool binary, quint16 maxVersion, QByteArray *header)
{
    if (binary) {
        auto stream = std::make_unique<BinaryInStream>();
        stream->open(path, maxVersion, header);
        return stream;
    }
    auto stream = std::make_unique<TextInStream>();
    stream->open(path, maxVersion, header);
    return stream;
}

void readSingleFile(Database &database, OpenParams &params)
{
    const QString suffix = QFileInfo(params.path).suffix();
    bool binary = true;
    if (suffix == database.binaryExtension())
        binary = true;
    else if (suffix == database.textExtension())
        binary = false;
    else
        fail(archive_exception::kFileOpenError, database);

    const std::unique_ptr<InStream> stream = openInStream(params.path, binary, params.version, &params.headerBlob);
    params.loadedVersion = stream->version();
    QUuid uuid;
    QUuid revisionUuid;
    if (stream->peekElement() == StreamCode::OldFormatArchiveDatabase) {
        stream->beginElement(StreamCode::OldFormatArchiveDatabase);
        *stream >> uuid;
    } else {
        stream->beginElement(StreamCode::ArchiveDatabase);
        *stream >> uuid >> revisionUuid;
    }
    stream->setContextValue(kContextCaller, params.contextValue);

    quint64 loaded = 0;
    for (;;) {
        quint32 arrayId = 0;
        *stream >> arrayId;
        if (arrayId == kEndOfArrays)
            break;
        ArrayBase *array = database.findArray(arrayId);
        if (!array)
            throw archive_exception(archive_exception::kUnknownArray, kNoObject, arrayId, kNoDatabase);
        if (params.progress)
            params.progress->setValue(++loaded);
        array->load(stream.get(), QString(), params.version, params.contextValue, nullptr);
    }
    stream->endElement(StreamCode::ArchiveDatabase);

    database.setUuid(uuid);
    database.setRevisionUuid(revisionUuid);
    database.setSingleFile(true);
    database.setBinary(binary);
}

// ---- folder ----

void writeFolder(const Database &database, const QString &path, bool full, quint16 version,
                 const DatabaseHeader &header, const DatabaseCallbacks &callbacks)
{
    if (path.isEmpty())
        fail(archive_exception::kFileSaveError, database);
    QDir().mkdir(path);
    if (!QFileInfo(path).isDir())
        fail(archive_exception::kFileSaveError, database);
    for (const ArrayId id : database.arrayOrder())
        database.array(id)->save(nullptr, version, path, full, &callbacks);
    DatabaseHeaderFile::write(path + QLatin1Char('/') + database.headerFileName(), header, database.id());
}

void readFolder(Database &database, OpenParams &params)
{
    const DatabaseHeader header =
        DatabaseHeaderFile::read(params.path + QLatin1Char('/') + database.headerFileName(), database.id());
    params.headerBlob = header.blob;
    database.setUuid(header.uuid);
    database.setRevisionUuid(header.revisionUuid);

    params.loadedVersion = 0;
    for (const ArrayId id : database.arrayOrder()) {
        if (params.progress)
            params.progress->advance();
        database.array(id)->load(nullptr, params.path, params.version, params.contextValue, &params.loadedVersion);
    }
    database.setSingleFile(false);
}

void readExisting(Database &database, OpenParams &params)
{
    const QFileInfo info(params.path);
    if (!info.exists())
        fail(archive_exception::kFileOpenError, database);
    if (params.progress)
        params.progress->beginRange(database.arrayOrder().size());
    const ProgressHandler::RangeGuard range(params.progress);
    if (info.isFile())
        readSingleFile(database, params);
    else
        readFolder(database, params);
}

QUuid writeCopy(const Database &database, const QString &path, quint16 version, StorageForm form,
                StorageLayout layout, const QUuid &uuid)
{
    const bool singleFile = layout == StorageLayout::Keep ? database.isSingleFile()
                                                          : layout == StorageLayout::SingleFile;
    const bool binary = form == StorageForm::Keep ? database.isBinary() : form == StorageForm::Binary;
    const QUuid written = uuid.isNull() ? database.uuid() : uuid;

    if (singleFile) {
        const QString suffix = QFileInfo(path).suffix();
        if (suffix.isEmpty() || suffix != (binary ? database.binaryExtension() : database.textExtension()))
            fail(archive_exception::kFileSaveError, database);
    } else if (QFileInfo(path).isDir()
               && !QDir(path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        fail(archive_exception::kFileSaveError, database);
    }

    const DatabaseCallbacks callbacks = database.callbacks();
    asSaveError(database, [&] {
        if (singleFile) {
            writeSingleFile(database, path, binary, version, written, callbacks);
        } else {
            const ArrayFormOverride forms(database, binary);
            writeFolder(database, path, true, version, {database.headerBlob(), written, database.revisionUuid()},
                        callbacks);
        }
    });
    return written;
}

} // namespace

void openDatabase(OpenParams &params, DatabaseId databaseId)
{
    openDatabase(params, database(databaseId));
}

void openDatabase(OpenParams &params, Database &database)
{
    requireInitialised(database);
    bool startsNewStorage = false;
    {
        const Database::ExclusiveScope exclusive(database);
        database.setPath(params.path);
        database.setHeaderBlob(params.headerBlob);
        try {
            if (params.mustExist) {
                readExisting(database, params);
            } else {
                if (QFileInfo::exists(params.path))
                    fail(archive_exception::kFileOpenError, database);
                database.setUuid(QUuid::createUuid());
                database.setModified(true);
                params.loadedVersion = 0;
                startsNewStorage = true;
            }
        } catch (...) {
            // Half-loaded arrays under a valid path would let the next full
            // save write them over intact files: drop everything instead.
            database.clear();
            database.setRevisionUuid(QUuid());
            throw;
        }
        if (params.callbacks)
            database.setCallbacks(*params.callbacks);
    }
    // After the locks: the request may start timers on this thread.
    if (startsNewStorage)
        Q_EMIT database.requestAutoSaveTimer();
}

void saveDatabase(DatabaseId databaseId, quint32 flags)
{
    saveDatabase(database(databaseId), flags);
}

void saveDatabase(Database &database, quint32 flags)
{
    requireInitialised(database);
    const bool full = (flags & kSaveFull) != 0;
    if (!database.isModified() && !full) {
        database.setModified(false);
        return;
    }

    std::lock_guard save(database.saveLock());
    const DatabaseCallbacks callbacks = database.callbacks();
    const SaveEndNotice notice(callbacks, database.id());
    if (flags & kSaveNewRevision)
        database.setRevisionUuid(QUuid::createUuid());

    asSaveError(database, [&] {
        if (database.isSingleFile())
            writeSingleFile(database, database.path(), database.isBinary(), database.formatVersion(),
                            database.uuid(), callbacks);
        else
            writeFolder(database, database.path(), full, database.formatVersion(),
                        {database.headerBlob(), database.uuid(), database.revisionUuid()}, callbacks);
    });
    // Cleared under the save lock: a commit waiting for it marks the
    // database modified again after this, never before.
    database.setModified(false);
}

QUuid saveDatabaseCopy(const QString &path, quint16 version, StorageForm form, StorageLayout layout,
                       const QUuid &uuid, DatabaseId databaseId)
{
    Database &target = database(databaseId);
    requireInitialised(target);
    std::lock_guard save(target.saveLock());
    return writeCopy(target, path, version, form, layout, uuid);
}

void saveDatabaseAs(const QString &path, quint16 version, StorageForm form, StorageLayout layout,
                    const QUuid &uuid, DatabaseId databaseId)
{
    Database &target = database(databaseId);
    requireInitialised(target);
    std::lock_guard save(target.saveLock());
    const SaveEndNotice notice(target.callbacks(), target.id());
    const QUuid written = writeCopy(target, path, version, form, layout, uuid);

    target.setUuid(written);
    target.setRevisionUuid(QUuid::createUuid());
    target.setPath(path);
    if (form != StorageForm::Keep) {
        // The arrays take the form too: a later incremental save must not
        // mix forms inside one folder, where a load reads only one of them.
        const bool binary = form == StorageForm::Binary;
        target.setBinary(binary);
        for (const ArrayId id : target.arrayOrder())
            target.array(id)->setBinary(binary);
    }
    if (layout != StorageLayout::Keep)
        target.setSingleFile(layout == StorageLayout::SingleFile);
    target.setFormatVersion(version);
    target.setModified(false);
}

bool exportArray(ArrayId arrayId, const QString &folder, DatabaseId databaseId)
{
    Database &source = database(databaseId);
    std::lock_guard save(source.saveLock());
    ArrayBase *array = source.array(arrayId);
    const DatabaseCallbacks callbacks = source.callbacks();
    // Segment size 0 also lifts a transient marking for the export.
    const quint32 segmentSize = array->setSegmentSize(0);
    struct Restore
    {
        ArrayBase *array;
        quint32 segmentSize;
        ~Restore() { array->setSegmentSize(segmentSize); }
    } restore{array, segmentSize};
    asSaveError(source, [&] { array->save(nullptr, source.formatVersion(), folder, true, &callbacks); });
    return true;
}

qint64 databaseFileTime(DatabaseId databaseId)
{
    const Database &source = database(databaseId);
    std::lock_guard save(source.saveLock());
    const QString path = source.isSingleFile() ? source.path()
                                               : source.path() + QLatin1Char('/') + source.headerFileName();
    const QFileInfo info(path);
    return info.exists() ? info.lastModified().toSecsSinceEpoch() : 0;
}

void setDatabaseUuid(const QUuid &uuid, DatabaseId databaseId)
{
    Database &target = database(databaseId);
    {
        std::lock_guard save(target.saveLock());
        target.setUuid(uuid);
        target.setModified(true);
    }
    Q_EMIT target.requestAutoSaveTimer();
}

} // namespace Archive
