#pragma once

// Reads and writes archive files (gzip-filtered tar, tar, zip, 7-Zip) on any
// Qt I/O device through libarchive. Writing adds folders, disk files, byte
// arrays and empty files under archive path names; reading extracts folders
// and regular files into a folder. Results are booleans; the reason of the
// calling thread's last failure is lastError().
//
// Thread: one object is used by one thread; the last error is per thread.
// Ownership: the caller owns the object (usually on the stack), the device and
// the progress handler; both must outlive the open archive.
//
// Archives are outside input. Extraction writes only below the destination
// folder: an entry named absolutely or with a ".." part, or whose path would
// pass through a symbolic link already in the destination, fails with code 13
// before anything is written for it. Links, devices and FIFOs in an archive
// are skipped. Entry counts and name lengths are capped (see the constants).

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class ProgressHandler;
class QIODevice;

class ZEPHON_CORE_EXPORT FileArchive
{
public:
    // Modes.
    static constexpr int kRead = 0;
    static constexpr int kWrite = 1;
    // Formats; the tar forms are written as GNU tar.
    static constexpr int kGzipTar = 0;
    static constexpr int kTar = 1;
    static constexpr int kZip = 2;
    static constexpr int kSevenZip = 3;
    // Compression modes; kNoCompression only with kGzipTar.
    static constexpr int kDefaultCompression = 0;
    static constexpr int kNoCompression = 1;

    // Last-error codes of this class; any other value is the library's error
    // number (a C errno, or -1 for libarchive's miscellaneous errors).
    static constexpr int kErrorWrongState = 1;   // opened twice, not open, or the other mode
    static constexpr int kErrorNoSuchPath = 2;   // path to add is neither file nor folder
    static constexpr int kErrorBadArgument = 3;  // format or mode outside the lists above
    // Opening the archive file, opening or reading a source file whole, or
    // creating a file or folder to extract failed; or an entry's path is unsafe.
    static constexpr int kErrorFileAccess = 13;

    // Caps on archive input. Beyond them reading fails with the library's
    // file-format error number (EILSEQ).
    static constexpr int kMaxEntries = 1 << 20;
    static constexpr qsizetype kMaxEntryNameBytes = 4096;
    static constexpr qsizetype kMaxListedNameBytes = qsizetype(64) << 20;

    FileArchive();
    // Closes an open archive (its result is lost: call close() to see it).
    ~FileArchive();
    FileArchive(const FileArchive &) = delete;
    FileArchive &operator=(const FileArchive &) = delete;

    // Opens the archive at the device's current position, which becomes the
    // archive's start (seeks never go before it). `compression` counts only
    // for kWrite; an unsupported (format, compression) pair for a writer is a
    // programming error and ends the process. Fails with code 1 when already
    // open (the open archive stays usable), 3 for a bad mode or format, or the
    // library's error number (9 when the device is not open).
    [[nodiscard]] bool open(int mode, QIODevice *device, int format, int compression = kDefaultCompression);

    // Ends and releases the archive; the device stays open. A writer writes the
    // archive's end; it reports false when ending failed or when any member
    // since open() could not be added, with lastError() the code of that first
    // failure, so a partly written archive is never reported as good. True
    // when nothing is open.
    [[nodiscard]] bool close();

    // Write mode. A disk file becomes a file entry, a folder a folder entry
    // followed by its contents, named `entryName`, or the path's own name when
    // that is empty. Within folders symbolic links, FIFOs, sockets and devices
    // are skipped (a link is never followed out of the tree). A source file is
    // opened before its entry is written and must be read whole at the size it
    // had when opened; otherwise code 13. Code 2 for any other path, 1 when
    // not writing.
    [[nodiscard]] bool add(const QString &path, const QString &entryName = QString());
    // Write mode. Adds the folder at `path` as prefix/<folder name> with all its
    // contents (no prefix: the folder name alone). Code 2 when `path` is no folder.
    [[nodiscard]] bool addFolder(const QString &path, const QString &prefix);
    // Write mode. A regular-file entry holding `bytes`, stamped with the current
    // time in whole seconds.
    [[nodiscard]] bool addData(const QByteArray &bytes, const QString &entryName);
    // Write mode. A regular-file entry of size 0.
    [[nodiscard]] bool addEmptyFile(const QString &entryName);

    // Read mode. Extracts all folders and regular files below `destination`
    // (created as needed); file permissions are taken from the entry's
    // permission bits. Stops at the first failure and leaves what was
    // extracted so far. Fails with code 13 for an unsafe entry path or an
    // entry larger than the free space, with the library's error number for
    // a damaged archive.
    [[nodiscard]] bool extractAll(const QString &destination);

    // Static reads of the gzip-filtered tar file at `archivePath`; each resets
    // the calling thread's last error to 0 first. Opening the file, or a
    // reader on it, fails with code 13.
    //
    // Fills `names` with the entry names in archive order (folder entries end
    // in "/"); cleared first and left empty on failure.
    [[nodiscard]] static bool listEntries(const QString &archivePath, QStringList &names);
    // Extracts the first entry named exactly `entryName` (case-sensitive) into
    // `destination`/`entryName`, as extractAll does. False, with last error 0,
    // when no entry has the name or the first one that has it is not a
    // regular file.
    [[nodiscard]] static bool extractFile(const QString &archivePath, const QString &entryName,
                                          const QString &destination);

    // Entries written and extraction advance a busy range on `handler` (null:
    // no progress). Not owned; must outlive the calls.
    void setProgressHandler(ProgressHandler *handler);

    // Sum over entries written since the last open() of their data size rounded
    // up to 4096 bytes; entry headers are not counted. Kept after close().
    [[nodiscard]] quint64 estimatedSize() const;

    // The calling thread's last error code (see the constants).
    [[nodiscard]] static int lastError();

    // Compression 0 goes with every format, 1 only with kGzipTar.
    [[nodiscard]] static bool formatSupportsCompressionMode(int format, int compression);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
