#pragma once

// The table of outside files a project uses (media clips, images, fonts...),
// which project objects refer to by UUID instead of by path. Each record keeps
// a UUID, a content identity, where the file is (outside the project, or its
// copy in the project's working folder) and per kind of use how many objects
// use it. The meaning of the 32 kind bits belongs to the caller.
//
// Thread: no lock of its own; one thread at a time. Ownership: a plain value
// class, copyable; it owns its records and borrows every argument for the
// length of the call. Records are only ever added, never removed.
//
// Content identity and sameness. The stored identity (contentHash) is the
// MD5 of at most the first MiB of a file followed by its size in decimal; it
// is kept in that form because stored tables carry it. It is only a hint:
// two files equal in their first MiB and size but different later share it.
// So wherever a match would make two files one resource (addFile, addData),
// the candidate is compared byte for byte with the record's file, and only
// equal contents reuse the record; a record whose file cannot be read is never
// reused that way (a new record is made instead, so no file is lost). Where
// the caller asks whether a file has a record's contents (registerFile,
// matchesFile), a byte comparison that finds a difference says no; when the
// record's own file is gone the stored identity is all that is left and it
// decides.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QByteArray>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/sequenced_index.hpp>
#include <boost/multi_index_container.hpp>

#include <array>

class FileArchive;
class ProgressHandler;
class QIODevice;

class ZEPHON_CORE_EXPORT ResourceManager
{
public:
    static constexpr int kKindBitCount = 32;
    // The content identity covers at most this many leading bytes.
    static constexpr qint64 kHashedPrefixBytes = qint64(1) << 20;

    // Statuses of registerFile.
    static constexpr int kRegisterUnreadable = 0;     // the file cannot be read
    static constexpr int kRegisterConflict = 1;       // the UUID is known with other contents
    static constexpr int kRegisterKnown = 2;          // null UUID, or known with these contents
    static constexpr int kRegisterAdded = 3;          // a new record was added

    struct ZEPHON_CORE_EXPORT Resource
    {
        QUuid uuid;               // unique in the table; never null in a record the table made
        QByteArray contentHash;   // 16-byte identity; empty when the file could not be read
        QString sourcePath;       // outside file, as passed in, until a copy is made
        QString localPath;        // clean path of the copy made or found; empty until then
        std::array<qint32, kKindBitCount> useCounts{};  // users per kind bit
        quint32 kindFlags = 0;    // kinds registered for or in use
        bool available = false;   // the copy at localPath exists and counts in queries

        // localPath when set, else sourcePath.
        [[nodiscard]] QString effectivePath() const;
        // Name of the record's copies: the braced UUID, then "." and the complete
        // suffix of the effective path (after its first dot) when there is one.
        // The suffix goes through Latin-1 and back as UTF-8, dropping every "?",
        // so characters Latin-1 cannot hold disappear.
        [[nodiscard]] QString fileName() const;
    };

    struct Registration
    {
        QUuid uuid;
        int status = kRegisterUnreadable;
    };

    ResourceManager() = default;
    ResourceManager(const ResourceManager &) = default;
    ResourceManager &operator=(const ResourceManager &) = default;
    virtual ~ResourceManager() = default;

    struct ByUuid
    {
    };
    struct ByHash
    {
    };
    // Insertion order first; then unique by UUID; then by content hash (equal
    // hashes kept in insertion order).
    using Table = boost::multi_index_container<
        Resource,
        boost::multi_index::indexed_by<
            boost::multi_index::sequenced<>,
            boost::multi_index::ordered_unique<
                boost::multi_index::tag<ByUuid>,
                boost::multi_index::member<Resource, QUuid, &Resource::uuid>>,
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByHash>,
                boost::multi_index::member<Resource, QByteArray, &Resource::contentHash>>>>;

    // The stored content identity of `device` (open for reading), read from its
    // current position in chunks of 1024 bytes until a read error, a short
    // chunk or kHashedPrefixBytes, followed by device.size() in decimal.
    [[nodiscard]] static QByteArray contentHash(QIODevice &device);

    // The UUID of the file at `path`: that of a record with the same contents
    // (see the header), else of a new record (sourcePath = `path`, no kinds, not
    // available). An unreadable file still gets a record, with an empty hash;
    // a later unreadable file reuses it only when it has the same path.
    [[nodiscard]] QUuid addFile(const QString &path);

    // The UUID of `bytes`: that of a record with the same contents, else a new
    // record whose data is written to `folder`/fileName() (the folder must
    // exist) and which is then available. A null UUID, with nothing added or
    // left behind, when the file cannot be written whole.
    [[nodiscard]] QUuid addData(const QString &folder, const QByteArray &bytes);

    // Records the file at `path` under a `uuid` chosen elsewhere (for example
    // found in imported data); `kindFlags` are added to a record with these
    // contents. The returned UUID is always `uuid`.
    [[nodiscard]] Registration registerFile(quint32 kindFlags, const QUuid &uuid, const QString &path);

    // The record's effective path; empty for a UUID without a record.
    [[nodiscard]] QString filePath(const QUuid &uuid) const;

    // One user more (`inUse`) or less for the kind of the lowest set bit of
    // `kindBit`. A user more sets `kindBit` in kindFlags; the last user less
    // clears it; a user less at count 0 changes nothing. Null or unknown UUIDs
    // and a `kindBit` of 0 are ignored.
    void setFileUsage(const QUuid &uuid, quint32 kindBit, bool inUse);

    // Whether some bit of `mask` has users; false for an unknown UUID.
    [[nodiscard]] bool isUsedFor(const QUuid &uuid, quint32 mask) const;
    // Whether some available record has users for a bit of `mask` it is
    // registered for.
    [[nodiscard]] bool isAnyInUse(quint32 mask) const;

    // Whether the file at `path` has the contents recorded under `uuid` (an
    // unreadable file has the empty identity); false for an unknown UUID.
    [[nodiscard]] bool matchesFile(const QString &path, const QUuid &uuid) const;

    // Copies, in insertion order, the outside files in use for kinds of `mask`
    // into `folder` (created with its parents when first needed) under their
    // file names; a copied record loses its sourcePath, gets the copy as
    // localPath and becomes available. A record with a copy whose kinds are all
    // outside `mask` becomes not available. A failed copy leaves its record
    // unchanged and the others go on; a folder that cannot be created stops
    // the whole operation. False when anything that should have been copied
    // was not.
    [[nodiscard]] bool localizeUsed(const QString &folder, quint32 mask);
    // As above, but the outside files of the records in `withheld` are not
    // copied (their records stay as they are) and do not count as failures:
    // the caller decided they must not come into the project.
    [[nodiscard]] bool localizeUsed(const QString &folder, quint32 mask, const QSet<QUuid> &withheld);

    // After the working folder moved: available records whose localPath lies
    // in `oldFolder` (case-sensitive, whole path segments) get the same place
    // in `newFolder`.
    void rebasePaths(const QString &oldFolder, const QString &newFolder);

    // Adds an available record, with its content identity, for every regular
    // file of `folder` whose base name (up to its first dot) is a UUID. Known
    // UUIDs and other files are left alone. Symbolic links are not followed.
    void scanFolder(const QString &folder);

    // Exports an available record's file into `targetFolder`. With an empty
    // `name` the target name is fileName() and an existing file of that name is
    // taken as the copy (its path is returned, nothing is copied); otherwise
    // the target is a free name in the folder made from the base name and
    // complete suffix of `name` (folders in `name` are ignored). The absolute
    // path of the copy, or empty for a null, unknown or unavailable UUID or a
    // failed copy.
    [[nodiscard]] QString copyTo(const QString &targetFolder, const QUuid &uuid, const QString &name) const;

    // Writes into `writer` (open for writing), under `prefix`/fileName(), the
    // records in `include` and those in use for a kind of `mask` they are
    // registered for, in insertion order. Records in `nameOnly` become empty
    // entries at once; the others are added from disk inside one progress
    // range of one step per file on `progress` (may be null), stopping after
    // the file during which its cancel flag was found set. A file that cannot
    // be added does not stop the others; the writer reports it at close().
    // An owner that must keep some records out overrides this one, so that
    // no caller holding the base can write them.
    virtual void writeToArchive(FileArchive &writer, const QString &prefix, quint32 mask,
                                const QSet<QUuid> &include, const QSet<QUuid> &nameOnly,
                                ProgressHandler *progress) const;
    // As above, leaving out the records in `withheld` whatever `include`,
    // `nameOnly` and `mask` say.
    void writeToArchive(FileArchive &writer, const QString &prefix, quint32 mask,
                        const QSet<QUuid> &include, const QSet<QUuid> &nameOnly, const QSet<QUuid> &withheld,
                        ProgressHandler *progress) const;

    // The records, for the owner that stores the table with the project.
    [[nodiscard]] const Table &records() const { return m_records; }
    // The record of `uuid`, or null; valid until the table next changes.
    [[nodiscard]] const Resource *find(const QUuid &uuid) const;
    // Appends a record read back from storage; false, with nothing added, when
    // its UUID is already present.
    bool insertRecord(const Resource &record);

private:
    // The first record with `hash` whose file has the contents of `candidate`
    // (an open device, read from its start), or null.
    const Resource *findSameContents(const QByteArray &hash, QIODevice &candidate) const;
    // A random UUID no record has.
    QUuid freshUuid() const;

    Table m_records;
};
