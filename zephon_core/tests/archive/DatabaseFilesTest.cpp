#include "ArchiveStreamTestSupport.h"
#include "DatabaseFilesTestSupport.h"

#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/CommitBatch.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/VersionException.h"
#include "zephon_core/util/ProgressHandler.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <map>

using namespace Archive;
using namespace FilesTest;
using StreamTest::readFile;
using StreamTest::writeFile;

namespace {

constexpr quint16 kVersion = kCurrentFormatVersion;

OpenParams newStorage(const QString &path, const std::optional<DatabaseCallbacks> &callbacks = {})
{
    OpenParams params;
    params.path = path;
    params.version = kVersion;
    params.mustExist = false;
    params.callbacks = callbacks;
    return params;
}

OpenParams existing(const QString &path)
{
    OpenParams params;
    params.path = path;
    params.version = kVersion;
    return params;
}

// Objects in every array; a deletion leaves an empty slot that keeps its
// sequence number; the segmented array has objects in two segments.
void fillSample(DatabaseId db)
{
    addFixture(db, kFixtures, QStringLiteral("Alpha"), 1);
    const ObjectId gone = addFixture(db, kFixtures, QStringLiteral("Beta"), 2);
    addFixture(db, kFixtures, QStringLiteral("Gamma"), 3);
    removeFixture(db, kFixtures, gone);
    renameFixture(db, kFixtures, 0, QStringLiteral("Alpha 2"));
    addFixture(db, kSmall, QStringLiteral("Only"), 42, 2);
    addFixture(db, kScratch, QStringLiteral("Temporary"), 9);
    addFixture(db, kSegmented, QStringLiteral("Seg 0"), 10, 0);
    addFixture(db, kSegmented, QStringLiteral("Seg 150"), 150, 150);
}

// Entries of a folder, comma-separated.
std::string entriesOf(const QString &folder)
{
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)
        .join(QLatin1Char(','))
        .toStdString();
}

// Every file under `folder` (relative paths) with its bytes.
std::map<QString, QByteArray> snapshot(const QString &folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = readFile(path);
    }
    return files;
}

// Array files under `folder` (the header file left out), relative paths.
QStringList arrayFilesIn(const QString &folder)
{
    QStringList files;
    for (const auto &entry : snapshot(folder)) {
        if (entry.first != QLatin1String(".tansel_project"))
            files.append(entry.first);
    }
    return files;
}

std::string joined(const QStringList &list)
{
    return list.join(QLatin1Char(',')).toStdString();
}

void removeArrayFiles(const QString &folder)
{
    for (const QString &file : arrayFilesIn(folder))
        QFile::remove(folder + QLatin1Char('/') + file);
}

// What an open throws, as one comparable text.
template <class Call>
std::string outcomeOf(Call call)
{
    try {
        call();
    } catch (const archive_exception &e) {
        return QStringLiteral("code %1 object %2").arg(e.code()).arg(qint64(qint32(e.objectId()))).toStdString();
    } catch (const version_exception &e) {
        return std::string("version: ") + e.what();
    } catch (const std::runtime_error &e) {
        return e.what();
    }
    return "no exception";
}

void makeFolder(const QString &path, const QByteArray &headerBytes)
{
    ASSERT_TRUE(QDir().mkpath(path));
    writeFile(path + QStringLiteral("/.tansel_project"), headerBytes);
}

} // namespace

TEST(DatabaseFiles, SavedDatabaseReopensObjectForObjectInEveryForm)
{
    QTemporaryDir dir;
    StorageTestDatabase original;
    OpenParams params = newStorage(dir.filePath(QStringLiteral("db")));
    params.headerBlob = QByteArray("build info");
    openDatabase(params, original.id());
    fillSample(original.id());
    saveDatabase(original.id(), kSaveNewRevision);
    EXPECT_FALSE(original.database().isModified());
    const std::string expected = describe(original.id());
    ASSERT_NE(expected.find("1/1 1000002"), std::string::npos) << expected; // the deleted slot kept its number

    const struct
    {
        const char *name;
        QString path;
        StorageForm form;
        StorageLayout layout;
    } rows[] = {
        {"folder as saved", dir.filePath(QStringLiteral("db")), StorageForm::Keep, StorageLayout::Keep},
        {"folder copy, text", dir.filePath(QStringLiteral("text")), StorageForm::Text, StorageLayout::Folder},
        {"single file, binary", dir.filePath(QStringLiteral("one.qeva")), StorageForm::Binary, StorageLayout::SingleFile},
        {"single file, text", dir.filePath(QStringLiteral("one.qevat")), StorageForm::Text, StorageLayout::SingleFile},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.layout != StorageLayout::Keep) {
            EXPECT_EQ(saveDatabaseCopy(row.path, kVersion, row.form, row.layout, QUuid(), original.id()),
                      original.database().uuid());
        }

        StorageTestDatabase reopened;
        ProgressHandler progress([](quint64, quint64, void *) {});
        OpenParams in = existing(row.path);
        in.progress = &progress;
        openDatabase(in, reopened.id());
        EXPECT_EQ(describe(reopened.id()), expected);
        EXPECT_EQ(reopened.database().uuid(), original.database().uuid());
        EXPECT_EQ(reopened.database().revisionUuid(), original.database().revisionUuid());
        EXPECT_FALSE(reopened.database().revisionUuid().isNull());
        EXPECT_EQ(in.headerBlob, QByteArray("build info"));
        EXPECT_EQ(in.loadedVersion, kVersion);
        EXPECT_EQ(objectCount(kScratch, reopened.id()), 0u);
        EXPECT_EQ(objectCount(kFixtures, reopened.id()), 2u);
        EXPECT_EQ(reopened.database().isSingleFile(), row.layout == StorageLayout::SingleFile);
        EXPECT_FALSE(reopened.database().isModified());
        EXPECT_TRUE(progress.ranges.empty());

        // New objects continue the stored numbers: the free id keeps its
        // sequence number, and fresh ids start above the loaded ones.
        const quint32 storedSequence = getObject(kFixtures, 1, reopened.id()).sequenceNumber();
        addFixture(reopened.id(), kFixtures, QStringLiteral("Again"), 7, 1);
        EXPECT_EQ(getObject(kFixtures, 1, reopened.id()).sequenceNumber(),
                  Internal::CommitBatch::nextAddSequence(storedSequence));
        EXPECT_EQ(addFixture(reopened.id(), kFixtures, QStringLiteral("New"), 8), 3u);
    }
    EXPECT_EQ(describe(original.id()), expected); // copies change nothing
}

TEST(DatabaseFiles, FolderLayoutAndHeaderFileBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db"));
    StorageTestDatabase db;
    OpenParams params = newStorage(path);
    params.headerBlob = QByteArray("AB");
    openDatabase(params, db.id());
    fillSample(db.id());
    saveDatabase(db.id(), kSaveNewRevision);

    EXPECT_EQ(entriesOf(path), ".tansel_project,fixtures.qeva,segmented,small.qeva");
    EXPECT_EQ(entriesOf(path + QStringLiteral("/segmented")), "0-99.qeva,100-199.qeva");

    const QByteArray header = QByteArray::fromHex("00000002") // blob length
        + QByteArray("AB")                                    // blob
        + db.database().uuid().toRfc4122()                    // identifier
        + db.database().revisionUuid().toRfc4122();           // revision
    EXPECT_EQ(readFile(path + QStringLiteral("/.tansel_project")).toHex(), header.toHex());

    // Array files carry the format version and a null header blob.
    for (const QString &file : arrayFilesIn(path)) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(readFile(path + QLatin1Char('/') + file).left(14).toHex(), streamHeader(kVersion).toHex());
    }
}

TEST(DatabaseFiles, ArrayFileGoldenBytesReadBackAndWrittenAgainUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db"));
    const QUuid uuid = QUuid::createUuid();
    makeFolder(path, headerFile(QByteArray(), uuid));
    const QByteArray small = streamHeader(kVersion)                             // 5C5CFF335C5C33FF 030C FFFFFFFF
        + u16(51) + u32(3)                                                      // "ArchiveArray", three slots
        + u16(52) + u32(0) + u32(0x01000002) + u32(0x11223344) + u16(18)        // slot 0: empty, sequence kept
        + u16(52) + u32(1) + u32(0x01000001) + u32(0x55667788)                  // slot 1:
        + u16(0xEA60) + u32(2) + QByteArray("\x00" "A", 2) + u32(7)             //   FakeFixture "A", 7
        + emptyEntry(2, 0, 0);                                                  // slot 2: never used
    writeFile(path + QStringLiteral("/small.qeva"), small);

    StorageTestDatabase db;
    OpenParams params = existing(path);
    openDatabase(params, db.id());
    EXPECT_EQ(describe(db.id()), "2/0 1000002 287454020 -\n"
                                 "2/1 1000001 1432778632 A 7\n"
                                 "2/2 0 0 -");
    EXPECT_EQ(arraySlotCount(kSmall, db.id()), 3u);
    EXPECT_EQ(objectCount(kSmall, db.id()), 1u);
    EXPECT_FALSE(db.database().array(kSmall)->isMarkedForSaving(1));

    saveDatabase(db.id(), kSaveFull);
    EXPECT_EQ(readFile(path + QStringLiteral("/small.qeva")).toHex(), small.toHex());
}

TEST(DatabaseFiles, IncrementalSaveRewritesOnlyChangedArraysAndSegments)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db"));
    StorageTestDatabase db;
    SaveRecorder recorder;
    OpenParams params = newStorage(path, recorder.callbacks());
    openDatabase(params, db.id());
    fillSample(db.id());
    saveDatabase(db.id());

    recorder.clear();
    saveDatabase(db.id()); // nothing changed, not full
    EXPECT_TRUE(recorder.saveCalls.empty());
    EXPECT_TRUE(recorder.arraysWritten.empty());

    const DatabaseId id = db.id();
    // Steps in order: each edits, removes the array files, saves and lists
    // the files written again.
    const struct
    {
        const char *name;
        std::function<void()> edit;
        quint32 flags;
        std::string files;
        std::string segmentSlots;
    } steps[] = {
        {"object 0 of a segment", [id] { renameFixture(id, kSegmented, 0, QStringLiteral("x")); }, 0,
         "segmented/0-99.qeva", "0-99"},
        {"object 150 of a segment", [id] { renameFixture(id, kSegmented, 150, QStringLiteral("y")); }, 0,
         "segmented/100-199.qeva", "100-150"},
        {"one fixture", [id] { renameFixture(id, kFixtures, 0, QStringLiteral("z")); }, 0, "fixtures.qeva", ""},
        {"a transient array only", [id] { addFixture(id, kScratch, QStringLiteral("t"), 1); }, 0, "", ""},
        {"a full save", [id] { renameFixture(id, kFixtures, 2, QStringLiteral("f")); }, kSaveFull,
         "fixtures.qeva,segmented/0-99.qeva,segmented/100-199.qeva,small.qeva", "0-150"},
        {"marks kept by the full save", [id] { renameFixture(id, kSmall, 2, QStringLiteral("s")); }, 0,
         "fixtures.qeva,small.qeva", ""},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.edit();
        removeArrayFiles(path);
        recorder.clear();
        saveDatabase(id, step.flags);
        EXPECT_EQ(joined(arrayFilesIn(path)), step.files);
        EXPECT_EQ(recorder.slotRuns(kSegmented), step.segmentSlots);
        EXPECT_FALSE(db.database().isModified());
    }
}

TEST(DatabaseFiles, OlderVersionArrayFileLoadsAndIsRewrittenAtTheNextSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db"));
    makeFolder(path, headerFile(QByteArray("h"), QUuid::createUuid()));
    writeFile(path + QStringLiteral("/fixtures.qeva"),
              streamHeader(kVersion - 1)
                  + arrayElement(2, fixtureEntry(0, 0x01000001, 100, QStringLiteral("Old"), 1)
                                        + fixtureEntry(1, 0x01000003, 200, QStringLiteral("Older"), 2)));

    StorageTestDatabase db;
    SaveRecorder recorder;
    OpenParams params = existing(path);
    params.callbacks = recorder.callbacks();
    openDatabase(params, db.id());
    EXPECT_EQ(params.loadedVersion, kVersion - 1);
    const std::string loaded = describe(db.id());
    EXPECT_EQ(loaded, "1/0 1000001 100 Old 1\n1/1 1000003 200 Older 2");
    EXPECT_TRUE(db.database().array(kFixtures)->isMarkedForSaving(0));
    EXPECT_TRUE(db.database().array(kFixtures)->isMarkedForSaving(1));
    // The arrays without files loaded empty.
    EXPECT_EQ(arraySlotCount(kSmall, db.id()), 0u);
    EXPECT_EQ(arraySlotCount(kSegmented, db.id()), 0u);

    addFixture(db.id(), kSmall, QStringLiteral("New"), 3);
    saveDatabase(db.id());
    EXPECT_EQ(recorder.arrays(), std::set<ArrayId>({kFixtures, kSmall}));
    EXPECT_EQ(readFile(path + QStringLiteral("/fixtures.qeva")).mid(8, 2).toHex(), u16(kVersion).toHex());

    StorageTestDatabase reopened;
    OpenParams again = existing(path);
    openDatabase(again, reopened.id());
    EXPECT_EQ(again.loadedVersion, kVersion);
    EXPECT_EQ(describe(reopened.id()), describe(db.id()));
    EXPECT_FALSE(reopened.database().array(kFixtures)->isMarkedForSaving(0));
}

TEST(DatabaseFiles, FolderWithoutAnArrayFileLoadsThatArrayEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db"));
    StorageTestDatabase db;
    OpenParams params = newStorage(path);
    openDatabase(params, db.id());
    fillSample(db.id());
    saveDatabase(db.id());
    ASSERT_TRUE(QFile::remove(path + QStringLiteral("/small.qeva")));
    ASSERT_TRUE(QDir(path + QStringLiteral("/segmented")).removeRecursively());

    StorageTestDatabase reopened;
    OpenParams in = existing(path);
    openDatabase(in, reopened.id());
    EXPECT_EQ(arraySlotCount(kSmall, reopened.id()), 0u);
    EXPECT_EQ(arraySlotCount(kSegmented, reopened.id()), 0u);
    EXPECT_EQ(objectCount(kFixtures, reopened.id()), 2u);
}

TEST(DatabaseFiles, HeaderFileForms)
{
    const QByteArray blob("blob");
    const QUuid uuid = QUuid::createUuid();
    const QUuid revision = QUuid::createUuid();
    const struct
    {
        const char *name;
        QByteArray bytes; // null: no header file at all
        std::string outcome;
        QUuid revision;
    } rows[] = {
        {"complete", headerFile(blob, uuid, revision), "no exception", revision},
        {"ends after the identifier", headerFile(blob, uuid), "no exception", QUuid()},
        {"eight bytes after the identifier", headerFile(blob, uuid) + QByteArray(8, '\x11'), "no exception", QUuid()},
        {"null identifier", headerFile(blob, QUuid()) + revision.toRfc4122(), "code 5 object -1", QUuid()},
        {"identifier cut short", headerFile(blob, uuid).chopped(4), "code 5 object -1", QUuid()},
        {"blob longer than the file", u32(1000) + QByteArray("short"), "code 5 object -1", QUuid()},
        {"no header file", QByteArray(), "code 5 object -1", QUuid()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("db"))));
        if (!row.bytes.isNull())
            writeFile(dir.filePath(QStringLiteral("db/.tansel_project")), row.bytes);
        StorageTestDatabase db;
        OpenParams params = existing(dir.filePath(QStringLiteral("db")));
        EXPECT_EQ(outcomeOf([&] { openDatabase(params, db.id()); }), row.outcome);
        EXPECT_EQ(db.database().revisionUuid(), row.revision);
        if (row.outcome == "no exception") {
            EXPECT_EQ(db.database().uuid(), uuid);
            EXPECT_EQ(params.headerBlob, blob);
        }
    }
}

TEST(DatabaseFiles, OlderSingleFileWithElement50OpensWithNullRevision)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.qeva"));
    const QUuid uuid = QUuid::createUuid();
    writeFile(path, streamHeader(kVersion, QByteArray("old"))
                        + u16(50) + uuid.toRfc4122()                         // "OldFormatArchiveDatabase", identifier
                        + u32(kFixtures) + arrayElement(1, fixtureEntry(0, 0x01000001, 5, QStringLiteral("Old"), 1))
                        + u32(kScratch)                                       // transient: id, no element
                        + u32(0xFFFFFFFF));                                   // end of arrays

    StorageTestDatabase db;
    OpenParams params = existing(path);
    openDatabase(params, db.id());
    EXPECT_EQ(db.database().uuid(), uuid);
    EXPECT_TRUE(db.database().revisionUuid().isNull());
    EXPECT_TRUE(db.database().isSingleFile());
    EXPECT_EQ(params.headerBlob, QByteArray("old"));
    EXPECT_EQ(describe(db.id()), "1/0 1000001 5 Old 1");
}

TEST(DatabaseFiles, OpenRefusesStorageItCannotUse)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("db.txt")), streamHeader(kVersion));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("empty"))));
    writeFile(dir.filePath(QStringLiteral("unknown.qeva")),
              streamHeader(kVersion) + u16(56) + QUuid::createUuid().toRfc4122() + QByteArray(16, '\0') + u32(77)
                  + arrayElement(0, {}) + u32(0xFFFFFFFF));

    const struct
    {
        const char *name;
        OpenParams params;
        int code;
        ArrayId arrayId;
    } rows[] = {
        {"storage missing", existing(dir.filePath(QStringLiteral("none"))), 5, kNoArray},
        {"single file of another suffix", existing(dir.filePath(QStringLiteral("db.txt"))), 5, kNoArray},
        {"folder without a header file", existing(dir.filePath(QStringLiteral("empty"))), 5, kNoArray},
        {"new storage where a folder exists", newStorage(dir.filePath(QStringLiteral("empty"))), 5, kNoArray},
        {"single file naming an unknown array", existing(dir.filePath(QStringLiteral("unknown.qeva"))), 6, 77},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        StorageTestDatabase db;
        OpenParams params = row.params;
        try {
            openDatabase(params, db.id());
            ADD_FAILURE() << "opened";
        } catch (const archive_exception &e) {
            EXPECT_EQ(e.code(), row.code);
            EXPECT_EQ(e.arrayId(), row.arrayId);
        }
        EXPECT_TRUE(db.database().path().isEmpty());
    }

    StorageTestDatabase closed;
    closed.database().removeArrays();
    OpenParams params = newStorage(dir.filePath(QStringLiteral("later")));
    EXPECT_EQ(codeOf([&] { openDatabase(params, closed.id()); }), 4);
    EXPECT_EQ(codeOf([&] { saveDatabase(closed.id(), kSaveFull); }), 4);
}

// A damaged file must neither size memory from what it claims nor leave a
// half-loaded database that a later save writes over the intact files.
TEST(DatabaseFiles, HostileArrayFilesAreRefusedAndLeaveNothingToSaveOver)
{
    const QByteArray fixture = fixtureEntry(0, 0x01000001, 1, QStringLiteral("F"), 1);
    const struct
    {
        const char *name;
        const char *file;
        QByteArray bytes;
        std::string outcome;
    } rows[] = {
        {"id at the capacity", "small.qeva",
         streamHeader(kVersion) + arrayElement(1, fixtureEntry(3, 0x01000001, 1, QStringLiteral("F"), 1)),
         "code 9 object 3"},
        {"empty slot far beyond the capacity", "small.qeva",
         streamHeader(kVersion) + arrayElement(1, emptyEntry(1000000, 0, 0)), "code 9 object 1000000"},
        {"id far beyond an unlimited array", "fixtures.qeva",
         streamHeader(kVersion) + arrayElement(1, fixtureEntry(0xFFFFFFF0, 0x01000001, 1, QStringLiteral("F"), 1)),
         "code 9 object -16"},
        {"the same id twice", "small.qeva",
         streamHeader(kVersion)
             + arrayElement(2, fixtureEntry(1, 0x01000001, 1, QStringLiteral("F"), 1)
                                   + fixtureEntry(1, 0x01000001, 1, QStringLiteral("G"), 2)),
         "code 9 object 1"},
        {"object and empty slot under one id", "small.qeva",
         streamHeader(kVersion) + arrayElement(2, fixtureEntry(1, 0x01000001, 1, QStringLiteral("F"), 1) + emptyEntry(1, 0, 0)),
         "code 9 object 1"},
        {"cut short", "fixtures.qeva", (streamHeader(kVersion) + arrayElement(1, fixture)).chopped(3),
         "Error reading from file"},
        {"count far beyond the entries", "fixtures.qeva", streamHeader(kVersion) + arrayElement(0xFFFFFFFF, fixture),
         "Error reading from file"},
        {"unregistered type code", "fixtures.qeva",
         streamHeader(kVersion) + arrayElement(1, u16(52) + u32(0) + u32(1) + u32(1) + u16(59999)),
         "Bad registry lookup, id 59999"},
        {"segment file name without a range", "segmented/abc.qeva", streamHeader(kVersion) + arrayElement(0, {}),
         "code 9 object -1"},
        {"file newer than accepted", "fixtures.qeva", streamHeader(kVersion + 1) + arrayElement(0, {}),
         "version: File version too new"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("db"));
        {
            StorageTestDatabase good;
            OpenParams params = newStorage(path);
            openDatabase(params, good.id());
            fillSample(good.id());
            saveDatabase(good.id());
        }
        if (QLatin1String(row.file).startsWith(QLatin1String("segmented/"))) {
            // The damaged segment file alone, so that it is the first listed.
            ASSERT_TRUE(QDir(path + QStringLiteral("/segmented")).removeRecursively());
            ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/segmented")));
        }
        writeFile(path + QLatin1Char('/') + QLatin1String(row.file), row.bytes);
        const auto before = snapshot(path);

        StorageTestDatabase db;
        OpenParams params = existing(path);
        EXPECT_EQ(outcomeOf([&] { openDatabase(params, db.id()); }), row.outcome);
        for (const ArrayId id : {kFixtures, kSmall, kSegmented})
            EXPECT_EQ(arraySlotCount(id, db.id()), 0u) << "array " << id;
        EXPECT_TRUE(db.database().path().isEmpty());
        EXPECT_TRUE(db.database().uuid().isNull());
        EXPECT_FALSE(db.database().isModified());

        saveDatabase(db.id()); // as an autosave would: nothing to write
        EXPECT_EQ(codeOf([&] { saveDatabase(db.id(), kSaveFull); }), 7);
        EXPECT_TRUE(snapshot(path) == before);
    }
}

TEST(DatabaseFiles, NewerSingleFileIsRefusedAndReportsItsHeaderBlob)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.qeva"));
    writeFile(path, streamHeader(kVersion + 1, QByteArray("newer")) + u16(56));
    StorageTestDatabase db;
    OpenParams params = existing(path);
    EXPECT_EQ(outcomeOf([&] { openDatabase(params, db.id()); }), "version: File version too new");
    EXPECT_EQ(params.headerBlob, QByteArray("newer"));
    EXPECT_TRUE(db.database().path().isEmpty());
}

TEST(DatabaseFiles, CopyRefusesTargetsBeforeWritingAnything)
{
    QTemporaryDir dir;
    StorageTestDatabase db;
    SaveRecorder recorder;
    OpenParams params = newStorage(dir.filePath(QStringLiteral("db")), recorder.callbacks());
    openDatabase(params, db.id());
    fillSample(db.id());
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("full"))));
    writeFile(dir.filePath(QStringLiteral("full/keep.txt")), "keep");
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("hidden"))));
    writeFile(dir.filePath(QStringLiteral("hidden/.keep")), "keep");

    const struct
    {
        const char *name;
        const char *path;
        StorageForm form;
        StorageLayout layout;
    } rows[] = {
        {"folder holding a file", "full", StorageForm::Keep, StorageLayout::Folder},
        {"folder holding a hidden file", "hidden", StorageForm::Binary, StorageLayout::Folder},
        {"single file without a suffix", "copy", StorageForm::Binary, StorageLayout::SingleFile},
        {"single file of the other form", "copy.qevat", StorageForm::Binary, StorageLayout::SingleFile},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto before = snapshot(dir.path());
        EXPECT_EQ(codeOf([&] {
                      saveDatabaseCopy(dir.filePath(QLatin1String(row.path)), kVersion, row.form, row.layout, QUuid(),
                                       db.id());
                  }),
                  7);
        EXPECT_TRUE(snapshot(dir.path()) == before);
        EXPECT_TRUE(recorder.arraysWritten.empty());
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("copy"))));
}

TEST(DatabaseFiles, FailedSavesKeepTheModifiedFlag)
{
    QTemporaryDir dir;
    {
        SCOPED_TRACE("new database whose folder has no parent");
        StorageTestDatabase db;
        SaveRecorder recorder;
        OpenParams params = newStorage(dir.filePath(QStringLiteral("missing/db")), recorder.callbacks());
        openDatabase(params, db.id());
        addFixture(db.id(), kFixtures, QStringLiteral("F"), 1);
        EXPECT_EQ(codeOf([&] { saveDatabase(db.id()); }), 7);
        EXPECT_TRUE(db.database().isModified());
        EXPECT_EQ(recorder.saveCalls, std::vector<bool>({true, false}));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
    }
    {
        SCOPED_TRACE("header file that cannot be written");
        const QString path = dir.filePath(QStringLiteral("db"));
        StorageTestDatabase db;
        OpenParams params = newStorage(path);
        openDatabase(params, db.id());
        addFixture(db.id(), kFixtures, QStringLiteral("F"), 1);
        ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/.tansel_project"))); // a folder in its place
        EXPECT_EQ(codeOf([&] { saveDatabase(db.id()); }), 7);
        EXPECT_TRUE(db.database().isModified());

        ASSERT_TRUE(QDir().rmdir(path + QStringLiteral("/.tansel_project")));
        saveDatabase(db.id());
        EXPECT_FALSE(db.database().isModified());
        EXPECT_TRUE(QFileInfo(path + QStringLiteral("/.tansel_project")).isFile());
    }
}

TEST(DatabaseFiles, SaveAsAdoptsTheCopy)
{
    QTemporaryDir dir;
    StorageTestDatabase db;
    SaveRecorder recorder;
    OpenParams params = newStorage(dir.filePath(QStringLiteral("a")), recorder.callbacks());
    openDatabase(params, db.id());
    fillSample(db.id());
    saveDatabase(db.id(), kSaveNewRevision);
    const QUuid oldRevision = db.database().revisionUuid();
    const QUuid given = QUuid::createUuid();
    addFixture(db.id(), kSmall, QStringLiteral("Unsaved"), 5, 0);
    recorder.clear();

    const QString target = dir.filePath(QStringLiteral("b"));
    saveDatabaseAs(target, kVersion - 1, StorageForm::Text, StorageLayout::Keep, given, db.id());
    EXPECT_EQ(recorder.saveCalls, std::vector<bool>({true, false}));
    EXPECT_EQ(db.database().uuid(), given);
    EXPECT_NE(db.database().revisionUuid(), oldRevision);
    EXPECT_FALSE(db.database().revisionUuid().isNull());
    EXPECT_EQ(db.database().path(), target);
    EXPECT_EQ(db.database().formatVersion(), kVersion - 1);
    EXPECT_FALSE(db.database().isBinary());
    EXPECT_FALSE(db.database().array(kSegmented)->isBinary());
    EXPECT_FALSE(db.database().isModified());
    EXPECT_EQ(entriesOf(target), ".tansel_project,fixtures.qevat,segmented,small.qevat");

    // Later saves write the adopted form only.
    renameFixture(db.id(), kSegmented, 0, QStringLiteral("Later"));
    saveDatabase(db.id());
    EXPECT_EQ(entriesOf(target + QStringLiteral("/segmented")), "0-99.qevat,100-199.qevat");

    StorageTestDatabase reopened;
    OpenParams in = existing(target);
    openDatabase(in, reopened.id());
    EXPECT_EQ(describe(reopened.id()), describe(db.id()));
    EXPECT_EQ(reopened.database().uuid(), given);
}

TEST(DatabaseFiles, ExportWritesOneWholeArrayAndRestoresItsFlags)
{
    QTemporaryDir dir;
    StorageTestDatabase db;
    OpenParams params = newStorage(dir.filePath(QStringLiteral("db")));
    openDatabase(params, db.id());
    fillSample(db.id());

    EXPECT_TRUE(exportArray(kScratch, dir.path(), db.id()));
    EXPECT_TRUE(exportArray(kSegmented, dir.path(), db.id()));
    EXPECT_TRUE(db.database().array(kScratch)->isTransient());
    EXPECT_EQ(db.database().array(kSegmented)->segmentSize(), 100u);
    EXPECT_EQ(codeOf([&] { exportArray(99, dir.path(), db.id()); }), 8);

    const struct
    {
        const char *file;
        quint32 slotCount;
    } files[] = {{"scratch.qeva", 1}, {"segmented.qeva", 151}};
    for (const auto &file : files) {
        SCOPED_TRACE(file.file);
        BinaryInStream stream;
        stream.open(dir.filePath(QLatin1String(file.file)), kVersion);
        stream.beginElement(StreamCode::ArchiveArray);
        quint32 count = 0;
        stream >> count;
        EXPECT_EQ(count, file.slotCount);
    }
}

TEST(DatabaseFiles, FileTimeAndIdentifier)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db"));
    StorageTestDatabase db;
    OpenParams params = newStorage(path);
    openDatabase(params, db.id());
    EXPECT_EQ(databaseFileTime(db.id()), 0); // nothing written yet
    saveDatabase(db.id());

    const QDateTime stamp(QDate(2020, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    QFile header(path + QStringLiteral("/.tansel_project"));
    ASSERT_TRUE(header.open(QIODevice::ReadWrite));
    ASSERT_TRUE(header.setFileTime(stamp, QFileDevice::FileModificationTime));
    header.close();
    EXPECT_EQ(databaseFileTime(db.id()), 1577934245);

    QSignalSpy requests(&db.database(), &Database::requestAutoSaveTimer);
    const QUuid uuid = QUuid::createUuid();
    setDatabaseUuid(uuid, db.id());
    EXPECT_EQ(db.database().uuid(), uuid);
    EXPECT_TRUE(db.database().isModified());
    EXPECT_EQ(requests.count(), 1);

    const QString single = dir.filePath(QStringLiteral("one.qeva"));
    saveDatabaseAs(single, kVersion, StorageForm::Keep, StorageLayout::SingleFile, QUuid(), db.id());
    EXPECT_EQ(databaseFileTime(db.id()), QFileInfo(single).lastModified().toSecsSinceEpoch());
}
