#include "zephon_core/io/FileArchive.h"

#include "os/DebugOutput.h"
#include "zephon_core/util/ProgressHandler.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>
#include <QtCore/qnumeric.h>
#include <QtCore/QStorageInfo>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

thread_local int t_lastError = 0;

constexpr qint64 kCopyChunkBytes = 8192;
constexpr quint64 kBlockSize = 4096;
constexpr int kFolderPermissions = 0755;
constexpr int kFilePermissions = 0644;
// What libarchive itself reports for malformed archives.
constexpr int kFormatErrno = EILSEQ;

bool fail(int code)
{
    t_lastError = code;
    return false;
}

int errnoOr(int fallback)
{
    return errno != 0 ? errno : fallback;
}

quint64 roundUpToBlock(quint64 size)
{
    return (size + kBlockSize - 1) / kBlockSize * kBlockSize;
}

QString entryNameFor(const QString &prefix, const QString &name)
{
    return prefix.isEmpty() ? name : prefix + QLatin1Char('/') + name;
}

// The path's own name, also for "." or a path ending in "/".
QString ownName(const QString &path)
{
    return QFileInfo(QDir::cleanPath(QFileInfo(path).absoluteFilePath())).fileName();
}

// libarchive turns names into and out of UTF-16 (7-Zip) and wide characters
// through the C library's locale of the calling thread. Names are UTF-8 here
// whatever the process locale is, so each call into the library runs with a
// UTF-8 character type for the thread; the previous locale returns after.
class Utf8NamesScope
{
public:
    Utf8NamesScope()
    {
        const locale_t base = duplocale(LC_GLOBAL_LOCALE);
        if (base == locale_t(0))
            return;
        m_utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", base);
        if (m_utf8 == locale_t(0)) {
            freelocale(base);
            return;
        }
        m_previous = uselocale(m_utf8);
    }
    ~Utf8NamesScope()
    {
        if (m_utf8 == locale_t(0))
            return;
        uselocale(m_previous);
        freelocale(m_utf8);
    }
    Utf8NamesScope(const Utf8NamesScope &) = delete;
    Utf8NamesScope &operator=(const Utf8NamesScope &) = delete;

private:
    locale_t m_utf8 = locale_t(0);
    locale_t m_previous = locale_t(0);
};

// libarchive frees the entry; this only ties its lifetime to a scope.
struct EntryDeleter
{
    void operator()(archive_entry *entry) const { archive_entry_free(entry); }
};
using EntryPtr = std::unique_ptr<archive_entry, EntryDeleter>;

EntryPtr newEntry(const QString &name, la_int64_t size, unsigned int type, int permissions)
{
    EntryPtr entry(archive_entry_new());
    // The UTF-8 bytes, independent of the process locale.
    archive_entry_set_pathname(entry.get(), name.toUtf8().constData());
    archive_entry_set_size(entry.get(), size);
    archive_entry_set_filetype(entry.get(), type);
    archive_entry_set_perm(entry.get(), permissions);
    return entry;
}

// The entry's name, or nothing when it exceeds kMaxEntryNameBytes (the library
// error is then set on `handle`).
std::optional<QString> entryNameOf(archive *handle, archive_entry *entry)
{
    const char *utf8 = archive_entry_pathname_utf8(entry);
    const char *raw = utf8 ? utf8 : archive_entry_pathname(entry);
    const QByteArray bytes(raw ? raw : "");
    if (bytes.size() > FileArchive::kMaxEntryNameBytes) {
        archive_set_error(handle, kFormatErrno, "Entry name longer than %d bytes",
                          int(FileArchive::kMaxEntryNameBytes));
        return std::nullopt;
    }
    return utf8 ? QString::fromUtf8(bytes) : QFile::decodeName(bytes);
}

bool isExtractableFile(archive_entry *entry)
{
    // A hard-link entry reports a regular type too; it carries no data of its own.
    return archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr;
}

// Where `name` lands below `root` (absolute and clean), or nothing when the
// name is absolute, has a ".." part, or would pass through a symbolic link
// that already exists below the root.
std::optional<QString> safeTarget(const QString &root, const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return std::nullopt;
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.contains(QLatin1String("..")))
        return std::nullopt;

    const QString target = QDir::cleanPath(root + QLatin1Char('/') + name);
    const QString inside = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (target != root && !target.startsWith(inside))
        return std::nullopt;

    QString walk = root;
    for (const QString &part : parts) {
        if (part == QLatin1String("."))
            continue;
        walk += QLatin1Char('/') + part;
        const QFileInfo info(walk);
        if (info.isSymLink())
            return std::nullopt;
        if (!info.exists())
            break;
    }
    return target;
}

QFileDevice::Permissions permissionsFromMode(int mode)
{
    QFileDevice::Permissions permissions;
    if (mode & 0400) permissions |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & 0200) permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & 0100) permissions |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (mode & 0040) permissions |= QFileDevice::ReadGroup;
    if (mode & 0020) permissions |= QFileDevice::WriteGroup;
    if (mode & 0010) permissions |= QFileDevice::ExeGroup;
    if (mode & 0004) permissions |= QFileDevice::ReadOther;
    if (mode & 0002) permissions |= QFileDevice::WriteOther;
    if (mode & 0001) permissions |= QFileDevice::ExeOther;
    return permissions;
}

// Free bytes on the disk that holds `path` or its nearest existing parent;
// -1 when unknown. One extraction asks once and counts down.
qint64 availableBytesFor(const QString &path)
{
    QString existing = path;
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            return -1;
        existing = parent;
    }
    const QStorageInfo storage(existing);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

} // namespace

struct FileArchive::Private
{
    QIODevice *device = nullptr;
    qint64 startPosition = 0;
    char readBuffer[1024];
    quint64 bytesWritten = 0;
    quint64 estimatedSize = 0;
    ProgressHandler *progress = nullptr;
    archive *handle = nullptr;
    int mode = kRead;
    // The code of the first member that could not be added since open(); 0 none.
    int failedMemberError = 0;

    bool isOpenIn(int wanted) const { return handle != nullptr && mode == wanted; }

    bool memberFailed(int code)
    {
        if (failedMemberError == 0)
            failedMemberError = code;
        return fail(code);
    }
    bool libraryFailed() { return fail(archive_errno(handle)); }

    void countWritten(quint64 size)
    {
        bytesWritten += size;
        estimatedSize += roundUpToBlock(size);
    }

    bool openWriter(int format, int compression);
    bool openReader(int format);

    bool writeFolder(const QString &path, const QString &prefix, const QString &entryName);
    bool writeFile(const QString &path, const QString &prefix, const QString &entryName);
    bool copyFileData(QFile &file, qint64 size);

    // Extracts the current entry, a regular file named `name`, below `root`.
    // `freeBytes` is the free-space budget of the extraction (-1 unknown).
    bool extractRegular(archive_entry *entry, const QString &root, const QString &name, qint64 &freeBytes);
    bool nextHeader(archive_entry **entry, int &entriesRead, bool &atEnd);

    // Device steps handed to the library; `data` is the Private.
    static int openStep(archive *handle, void *data);
    static la_ssize_t readStep(archive *handle, void *data, const void **buffer);
    static la_ssize_t writeStep(archive *handle, void *data, const void *buffer, size_t length);
    static la_int64_t seekStep(archive *handle, void *data, la_int64_t offset, int whence);
    static int closeStep(archive *handle, void *data);
};

int FileArchive::Private::openStep(archive *handle, void *data)
{
    const auto *d = static_cast<Private *>(data);
    if (d->device == nullptr || !d->device->isOpen()) {
        archive_set_error(handle, 9, "IO device isn't open");
        return ARCHIVE_FATAL;
    }
    return ARCHIVE_OK;
}

la_ssize_t FileArchive::Private::readStep(archive *handle, void *data, const void **buffer)
{
    auto *d = static_cast<Private *>(data);
    errno = 0;
    const qint64 count = d->device->read(d->readBuffer, qint64(sizeof d->readBuffer));
    if (count < 0) {
        archive_set_error(handle, errnoOr(EIO), "IO device read error");
        return ARCHIVE_FATAL;
    }
    *buffer = d->readBuffer;
    return la_ssize_t(count);
}

la_ssize_t FileArchive::Private::writeStep(archive *handle, void *data, const void *buffer, size_t length)
{
    auto *d = static_cast<Private *>(data);
    const char *bytes = static_cast<const char *>(buffer);
    qint64 left = qint64(length);
    while (left > 0) {
        errno = 0;
        const qint64 count = d->device->write(bytes, left);
        if (count <= 0) {
            archive_set_error(handle, errnoOr(EIO), "IO device write error");
            return ARCHIVE_FATAL;
        }
        bytes += count;
        left -= count;
    }
    return la_ssize_t(length);
}

la_int64_t FileArchive::Private::seekStep(archive *handle, void *data, la_int64_t offset, int whence)
{
    auto *d = static_cast<Private *>(data);
    const qint64 size = d->device->size();
    qint64 base = 0;
    switch (whence) {
    case SEEK_SET:
        base = d->startPosition;
        break;
    case SEEK_CUR:
        base = d->device->pos();
        break;
    case SEEK_END:
        if (size <= 0) {
            archive_set_error(handle, EINVAL, "File device reported zero or negative size");
            return ARCHIVE_FATAL;
        }
        base = size;
        break;
    default:
        archive_set_error(handle, EINVAL, "Unknown seek origin");
        return ARCHIVE_FATAL;
    }
    // The offset comes from archive contents (zip and 7-Zip directories).
    qint64 target = 0;
    if (qAddOverflow(base, qint64(offset), &target) || target < d->startPosition) {
        archive_set_error(handle, EINVAL, "Tried to seek off start of file");
        return ARCHIVE_FATAL;
    }
    if (target > size) {
        archive_set_error(handle, EINVAL, "Tried to seek off end of file");
        return ARCHIVE_FATAL;
    }
    errno = 0;
    if (!d->device->seek(target)) {
        archive_set_error(handle, errnoOr(EIO), "File seek failed");
        return ARCHIVE_FATAL;
    }
    return target - d->startPosition;
}

int FileArchive::Private::closeStep(archive *, void *)
{
    // The caller owns the device and closes it.
    return ARCHIVE_OK;
}

bool FileArchive::Private::openWriter(int format, int compression)
{
    QB_ASSERT(formatSupportsCompressionMode(format, compression));
    bytesWritten = 0;
    estimatedSize = 0;
    failedMemberError = 0;
    mode = kWrite;

    archive *writer = archive_write_new();
    int result = ARCHIVE_OK;
    switch (format) {
    case kGzipTar:
        result = archive_write_add_filter_gzip(writer);
        if (result >= ARCHIVE_WARN)
            result = archive_write_set_format_gnutar(writer);
        if (result >= ARCHIVE_WARN && compression == kNoCompression)
            result = archive_write_set_filter_option(writer, "gzip", "compression-level", "0");
        break;
    case kTar:
        result = archive_write_set_format_gnutar(writer);
        break;
    case kZip:
        result = archive_write_set_format_zip(writer);
        break;
    case kSevenZip:
        result = archive_write_set_format_7zip(writer);
        break;
    default:
        archive_write_free(writer);
        return fail(kErrorBadArgument);
    }
    if (result >= ARCHIVE_WARN)
        result = archive_write_set_bytes_in_last_block(writer, 1);
    if (result >= ARCHIVE_WARN)
        result = archive_write_open(writer, this, &openStep, &writeStep, &closeStep);
    if (result < ARCHIVE_WARN) {
        const int code = archive_errno(writer);
        archive_write_free(writer);
        return fail(code);
    }
    handle = writer;
    return true;
}

bool FileArchive::Private::openReader(int format)
{
    bytesWritten = 0;
    estimatedSize = 0;
    failedMemberError = 0;
    mode = kRead;

    archive *reader = archive_read_new();
    switch (format) {
    case kGzipTar:
        archive_read_support_filter_gzip(reader);
        archive_read_support_format_tar(reader);
        break;
    case kTar:
        archive_read_support_format_tar(reader);
        break;
    case kZip:
        archive_read_support_format_zip_streamable(reader);
        archive_read_support_format_zip_seekable(reader);
        break;
    case kSevenZip:
        archive_read_support_format_7zip(reader);
        break;
    default:
        archive_read_free(reader);
        return fail(kErrorBadArgument);
    }
    archive_read_set_seek_callback(reader, &seekStep);
    if (archive_read_open2(reader, this, &openStep, &readStep, nullptr, &closeStep) != ARCHIVE_OK) {
        const int code = archive_errno(reader);
        archive_read_free(reader);
        return fail(code);
    }
    handle = reader;
    return true;
}

bool FileArchive::Private::writeFolder(const QString &path, const QString &prefix, const QString &entryName)
{
    const QString name = entryNameFor(prefix, entryName.isEmpty() ? ownName(path) : entryName);
    const EntryPtr entry = newEntry(name, 0, AE_IFDIR, kFolderPermissions);
    if (archive_write_header(handle, entry.get()) < ARCHIVE_WARN)
        return memberFailed(archive_errno(handle));

    const QStringList children = QDir(path).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &child : children) {
        const QString childPath = path + QLatin1Char('/') + child;
        const QFileInfo info(childPath);
        // A link could lead anywhere, a FIFO would block: neither is archived.
        if (info.isSymLink())
            continue;
        if (info.isFile()) {
            if (!writeFile(childPath, name, QString()))
                return false;
        } else if (info.isDir()) {
            if (!writeFolder(childPath, name, QString()))
                return false;
        }
    }
    return true;
}

bool FileArchive::Private::writeFile(const QString &path, const QString &prefix, const QString &entryName)
{
    if (!QFileInfo::exists(path))
        return memberFailed(kErrorNoSuchPath);
    const QString name = entryNameFor(prefix, entryName.isEmpty() ? ownName(path) : entryName);

    // Opened before the header: a header whose data cannot follow would leave
    // a zero-filled member behind.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return memberFailed(kErrorFileAccess);
    const qint64 size = file.size();

    if (progress)
        progress->beginBusyRange(0);
    const ProgressHandler::RangeGuard range(progress);

    const EntryPtr entry = newEntry(name, size, AE_IFREG, kFilePermissions);
    if (archive_write_header(handle, entry.get()) < ARCHIVE_WARN)
        return memberFailed(archive_errno(handle));
    if (!copyFileData(file, size))
        return false;
    countWritten(quint64(size));
    return true;
}

bool FileArchive::Private::copyFileData(QFile &file, qint64 size)
{
    char chunk[kCopyChunkBytes];
    qint64 copied = 0;
    for (;;) {
        const qint64 count = file.read(chunk, kCopyChunkBytes);
        if (count < 0)
            return memberFailed(kErrorFileAccess);
        if (count == 0)
            break;
        // A file that grew since its header was written: the entry cannot hold it.
        if (count > size - copied)
            return memberFailed(kErrorFileAccess);
        const la_ssize_t written = archive_write_data(handle, chunk, size_t(count));
        if (written < 0)
            return memberFailed(archive_errno(handle));
        if (written != count)
            return memberFailed(kErrorFileAccess);
        copied += count;
        if (progress)
            progress->advance(1);
    }
    // A file that shrank: the library would pad the entry with zeros.
    if (copied != size)
        return memberFailed(kErrorFileAccess);
    return true;
}

bool FileArchive::Private::nextHeader(archive_entry **entry, int &entriesRead, bool &atEnd)
{
    atEnd = false;
    const int result = archive_read_next_header(handle, entry);
    if (result == ARCHIVE_EOF) {
        atEnd = true;
        return true;
    }
    if (result < ARCHIVE_WARN)
        return libraryFailed();
    if (++entriesRead > kMaxEntries) {
        archive_set_error(handle, kFormatErrno, "More than %d entries", kMaxEntries);
        return libraryFailed();
    }
    return true;
}

bool FileArchive::Private::extractRegular(archive_entry *entry, const QString &root, const QString &name,
                                          qint64 &freeBytes)
{
    const std::optional<QString> target = safeTarget(root, name);
    if (!target)
        return fail(kErrorFileAccess);

    const QString parent = QFileInfo(*target).path();
    if (freeBytes < 0)
        freeBytes = availableBytesFor(parent);
    if (archive_entry_size_is_set(entry) && freeBytes >= 0) {
        // A declared size the disk cannot hold is refused before a byte is written.
        if (archive_entry_size(entry) > freeBytes)
            return fail(kErrorFileAccess);
        freeBytes -= archive_entry_size(entry);
    }

    if (!QDir().mkpath(parent))
        return fail(kErrorFileAccess);
    QFile out(*target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(kErrorFileAccess);

    char chunk[kCopyChunkBytes];
    for (;;) {
        const la_ssize_t count = archive_read_data(handle, chunk, sizeof chunk);
        if (count < 0)
            return libraryFailed();
        if (count == 0)
            break;
        if (out.write(chunk, count) != count)
            return fail(kErrorFileAccess);
    }
    out.setPermissions(permissionsFromMode(int(archive_entry_perm(entry))));
    if (!out.flush())
        return fail(kErrorFileAccess);
    out.close();
    return true;
}

FileArchive::FileArchive()
    : d(std::make_unique<Private>())
{
}

FileArchive::~FileArchive()
{
    if (d->handle && !close())
        debugPrintf("FileArchive: closing on destruction failed with code %d\n", lastError());
}

bool FileArchive::open(int mode, QIODevice *device, int format, int compression)
{
    const Utf8NamesScope utf8Names;
    if (d->handle)
        return fail(kErrorWrongState);
    if (mode != kRead && mode != kWrite)
        return fail(kErrorBadArgument);
    d->device = device;
    d->startPosition = device ? device->pos() : 0;
    return mode == kWrite ? d->openWriter(format, compression) : d->openReader(format);
}

bool FileArchive::close()
{
    const Utf8NamesScope utf8Names;
    if (!d->handle)
        return true;
    archive *handle = std::exchange(d->handle, nullptr);
    if (d->mode == kWrite) {
        const int closed = archive_write_close(handle);
        const int closeError = archive_errno(handle);
        const int freed = archive_write_free(handle);
        if (closed != ARCHIVE_OK)
            return fail(closeError);
        if (freed != ARCHIVE_OK)
            return fail(EIO);
        if (d->failedMemberError != 0)
            return fail(d->failedMemberError);
        return true;
    }
    return archive_read_free(handle) == ARCHIVE_OK || fail(EIO);
}

bool FileArchive::add(const QString &path, const QString &entryName)
{
    const Utf8NamesScope utf8Names;
    if (!d->isOpenIn(kWrite))
        return fail(kErrorWrongState);
    const QFileInfo info(path);
    if (info.isFile())
        return d->writeFile(path, QString(), entryName);
    if (info.isDir())
        return d->writeFolder(path, QString(), entryName);
    return d->memberFailed(kErrorNoSuchPath);
}

bool FileArchive::addFolder(const QString &path, const QString &prefix)
{
    const Utf8NamesScope utf8Names;
    if (!d->isOpenIn(kWrite))
        return fail(kErrorWrongState);
    if (!QFileInfo(path).isDir())
        return d->memberFailed(kErrorNoSuchPath);
    return d->writeFolder(path, prefix, QString());
}

bool FileArchive::addData(const QByteArray &bytes, const QString &entryName)
{
    const Utf8NamesScope utf8Names;
    if (!d->isOpenIn(kWrite))
        return fail(kErrorWrongState);
    const EntryPtr entry = newEntry(entryName, bytes.size(), AE_IFREG, kFilePermissions);
    const time_t now = time_t(QDateTime::currentSecsSinceEpoch());
    archive_entry_set_ctime(entry.get(), now, 0);
    archive_entry_set_mtime(entry.get(), now, 0);
    if (archive_write_header(d->handle, entry.get()) < ARCHIVE_WARN)
        return d->memberFailed(archive_errno(d->handle));
    const la_ssize_t written = archive_write_data(d->handle, bytes.constData(), size_t(bytes.size()));
    if (written != la_ssize_t(bytes.size()))
        return d->memberFailed(archive_errno(d->handle));
    d->countWritten(quint64(bytes.size()));
    return true;
}

bool FileArchive::addEmptyFile(const QString &entryName)
{
    const Utf8NamesScope utf8Names;
    if (!d->isOpenIn(kWrite))
        return fail(kErrorWrongState);
    const EntryPtr entry = newEntry(entryName, 0, AE_IFREG, kFilePermissions);
    if (archive_write_header(d->handle, entry.get()) < ARCHIVE_WARN)
        return d->memberFailed(archive_errno(d->handle));
    return true;
}

bool FileArchive::extractAll(const QString &destination)
{
    const Utf8NamesScope utf8Names;
    if (!d->isOpenIn(kRead))
        return fail(kErrorWrongState);
    if (d->progress)
        d->progress->beginBusyRange(0);
    const ProgressHandler::RangeGuard range(d->progress);

    const QString root = QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
    qint64 freeBytes = -1;
    int entriesRead = 0;
    for (;;) {
        archive_entry *entry = nullptr;
        bool atEnd = false;
        if (!d->nextHeader(&entry, entriesRead, atEnd))
            return false;
        if (atEnd)
            return true;
        if (d->progress)
            d->progress->advance(1);

        const std::optional<QString> name = entryNameOf(d->handle, entry);
        if (!name)
            return d->libraryFailed();
        if (archive_entry_filetype(entry) == AE_IFDIR) {
            const std::optional<QString> target = safeTarget(root, *name);
            if (!target || !QDir().mkpath(*target))
                return fail(kErrorFileAccess);
        } else if (isExtractableFile(entry)) {
            if (!d->extractRegular(entry, root, *name, freeBytes))
                return false;
        }
        // Links, devices and FIFOs write nothing; the next header skips their data.
    }
}

bool FileArchive::listEntries(const QString &archivePath, QStringList &names)
{
    const Utf8NamesScope utf8Names;
    t_lastError = 0;
    names.clear();
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(kErrorFileAccess);
    FileArchive reader;
    if (!reader.open(kRead, &file, kGzipTar))
        return fail(kErrorFileAccess);

    Private &d = *reader.d;
    qsizetype listedBytes = 0;
    int entriesRead = 0;
    for (;;) {
        archive_entry *entry = nullptr;
        bool atEnd = false;
        if (!d.nextHeader(&entry, entriesRead, atEnd))
            break;
        if (atEnd)
            return true;
        const std::optional<QString> name = entryNameOf(d.handle, entry);
        if (!name) {
            d.libraryFailed();
            break;
        }
        listedBytes += name->size() * qsizetype(sizeof(QChar));
        if (listedBytes > kMaxListedNameBytes) {
            archive_set_error(d.handle, kFormatErrno, "Entry names exceed the listing limit");
            d.libraryFailed();
            break;
        }
        names.append(*name);
        if (archive_read_data_skip(d.handle) < ARCHIVE_WARN) {
            d.libraryFailed();
            break;
        }
    }
    names.clear();
    return false;
}

bool FileArchive::extractFile(const QString &archivePath, const QString &entryName, const QString &destination)
{
    const Utf8NamesScope utf8Names;
    t_lastError = 0;
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(kErrorFileAccess);
    FileArchive reader;
    if (!reader.open(kRead, &file, kGzipTar))
        return fail(kErrorFileAccess);

    Private &d = *reader.d;
    const QString root = QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
    int entriesRead = 0;
    for (;;) {
        archive_entry *entry = nullptr;
        bool atEnd = false;
        if (!d.nextHeader(&entry, entriesRead, atEnd))
            return false;
        if (atEnd)
            return false;
        const std::optional<QString> name = entryNameOf(d.handle, entry);
        if (!name)
            return d.libraryFailed();
        if (*name != entryName)
            continue;
        if (!isExtractableFile(entry))
            return false;
        qint64 freeBytes = -1;
        return d.extractRegular(entry, root, *name, freeBytes);
    }
}

void FileArchive::setProgressHandler(ProgressHandler *handler)
{
    d->progress = handler;
}

quint64 FileArchive::estimatedSize() const
{
    return d->estimatedSize;
}

int FileArchive::lastError()
{
    return t_lastError;
}

bool FileArchive::formatSupportsCompressionMode(int format, int compression)
{
    return compression == kDefaultCompression || (compression == kNoCompression && format == kGzipTar);
}
