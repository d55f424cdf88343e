#include "zephon_core/io/ResourceManager.h"

#include "zephon_core/io/FileArchive.h"
#include "zephon_core/io/FileUtils.h"
#include "zephon_core/util/ProgressHandler.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <bit>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr qint64 kHashChunkBytes = 1024;
// Buffer size of the byte-for-byte comparison; two of them are live at once.
constexpr qint64 kCompareChunkBytes = 64 * 1024;

enum class Sameness { Same, Different, Unknown };

// Reads exactly `size` bytes unless the device ends or fails first.
bool readFully(QIODevice &device, char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const qint64 n = device.read(data + done, size - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Compares the whole of `candidate` (open, read from its start) with the file
// at `path`, in bounded memory. Unknown when either side cannot be read to
// its end, or is a stream whose length is not known up front.
Sameness compareWithFile(QIODevice &candidate, const QString &path)
{
    if (path.isEmpty() || candidate.isSequential())
        return Sameness::Unknown;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return Sameness::Unknown;
    if (file.size() != candidate.size())
        return Sameness::Different;
    if (!candidate.seek(0))
        return Sameness::Unknown;

    QByteArray ours(kCompareChunkBytes, Qt::Uninitialized);
    QByteArray theirs(kCompareChunkBytes, Qt::Uninitialized);
    for (qint64 left = file.size(); left > 0;) {
        const qint64 n = std::min(left, kCompareChunkBytes);
        if (!readFully(file, ours.data(), n) || !readFully(candidate, theirs.data(), n))
            return Sameness::Unknown;
        if (std::memcmp(ours.constData(), theirs.constData(), size_t(n)) != 0)
            return Sameness::Different;
        left -= n;
    }
    return Sameness::Same;
}

QByteArray fileContentHash(QFile &file)
{
    return file.open(QIODevice::ReadOnly) ? ResourceManager::contentHash(file) : QByteArray();
}

bool hasUsers(const ResourceManager::Resource &record, quint32 mask)
{
    for (int bit = 0; bit < ResourceManager::kKindBitCount; ++bit) {
        if ((mask & (quint32(1) << bit)) && record.useCounts[size_t(bit)] != 0)
            return true;
    }
    return false;
}

} // namespace

QString ResourceManager::Resource::effectivePath() const
{
    return localPath.isEmpty() ? sourcePath : localPath;
}

QString ResourceManager::Resource::fileName() const
{
    // The round trip keeps what stored copies were named by: characters
    // outside Latin-1 become "?" on the way in and are dropped here.
    QString suffix = QString::fromUtf8(QFileInfo(effectivePath()).completeSuffix().toLatin1());
    suffix.remove(QLatin1Char('?'));
    const QString braced = uuid.toString(QUuid::WithBraces);
    return suffix.isEmpty() ? braced : braced + QLatin1Char('.') + suffix;
}

QByteArray ResourceManager::contentHash(QIODevice &device)
{
    QCryptographicHash digest(QCryptographicHash::Md5);
    char chunk[kHashChunkBytes];
    qint64 total = 0;
    while (total < kHashedPrefixBytes) {
        const qint64 n = device.read(chunk, kHashChunkBytes);
        if (n <= 0)
            break;
        digest.addData(QByteArrayView(chunk, n));
        total += n;
        if (n < kHashChunkBytes)
            break;
    }
    digest.addData(QByteArray::number(device.size()));
    return digest.result();
}

QUuid ResourceManager::addFile(const QString &path)
{
    QFile file(path);
    const QByteArray hash = fileContentHash(file);
    if (hash.isEmpty()) {
        // Nothing can be compared, so only the same path counts as the same file.
        const QString cleanPath = QDir::cleanPath(path);
        const auto range = m_records.get<ByHash>().equal_range(hash);
        for (auto it = range.first; it != range.second; ++it) {
            if (QDir::cleanPath(it->effectivePath()) == cleanPath)
                return it->uuid;
        }
    } else if (const Resource *same = findSameContents(hash, file)) {
        return same->uuid;
    }

    Resource record;
    record.uuid = freshUuid();
    record.contentHash = hash;
    record.sourcePath = path;
    m_records.push_back(std::move(record));
    return m_records.back().uuid;
}

QUuid ResourceManager::addData(const QString &folder, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray hash = contentHash(buffer);
    if (const Resource *same = findSameContents(hash, buffer))
        return same->uuid;

    Resource record;
    record.uuid = freshUuid();
    record.contentHash = hash;
    const QString target = QDir::cleanPath(folder + QLatin1Char('/') + record.fileName());

    // A half-written file must not be left under a resource's name.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return QUuid();

    record.localPath = target;
    record.available = true;
    m_records.push_back(std::move(record));
    return m_records.back().uuid;
}

ResourceManager::Registration ResourceManager::registerFile(quint32 kindFlags, const QUuid &uuid,
                                                            const QString &path)
{
    if (uuid.isNull())
        return {uuid, kRegisterKnown};
    QFile file(path);
    const QByteArray hash = fileContentHash(file);
    if (hash.isEmpty())
        return {uuid, kRegisterUnreadable};

    auto &byUuid = m_records.get<ByUuid>();
    const auto it = byUuid.find(uuid);
    if (it == byUuid.end()) {
        Resource record;
        record.uuid = uuid;
        record.contentHash = hash;
        record.sourcePath = path;
        record.kindFlags = kindFlags;
        m_records.push_back(std::move(record));
        return {uuid, kRegisterAdded};
    }
    if (it->contentHash != hash || compareWithFile(file, it->effectivePath()) == Sameness::Different)
        return {uuid, kRegisterConflict};
    byUuid.modify(it, [kindFlags](Resource &record) { record.kindFlags |= kindFlags; });
    return {uuid, kRegisterKnown};
}

QString ResourceManager::filePath(const QUuid &uuid) const
{
    const Resource *record = find(uuid);
    return record ? record->effectivePath() : QString();
}

void ResourceManager::setFileUsage(const QUuid &uuid, quint32 kindBit, bool inUse)
{
    if (uuid.isNull() || kindBit == 0)
        return;
    auto &byUuid = m_records.get<ByUuid>();
    const auto it = byUuid.find(uuid);
    if (it == byUuid.end())
        return;

    const size_t counter = size_t(std::countr_zero(kindBit));
    byUuid.modify(it, [&](Resource &record) {
        qint32 &count = record.useCounts[counter];
        if (inUse) {
            if (count < std::numeric_limits<qint32>::max())
                ++count;
            record.kindFlags |= kindBit;
        } else if (count > 0 && --count == 0) {
            record.kindFlags &= ~kindBit;
        }
    });
}

bool ResourceManager::isUsedFor(const QUuid &uuid, quint32 mask) const
{
    const Resource *record = find(uuid);
    return record && hasUsers(*record, mask);
}

bool ResourceManager::isAnyInUse(quint32 mask) const
{
    for (const Resource &record : m_records) {
        if (record.available && hasUsers(record, mask & record.kindFlags))
            return true;
    }
    return false;
}

bool ResourceManager::matchesFile(const QString &path, const QUuid &uuid) const
{
    const Resource *record = find(uuid);
    if (!record)
        return false;
    QFile file(path);
    const QByteArray hash = fileContentHash(file);
    if (hash != record->contentHash)
        return false;
    return hash.isEmpty() || compareWithFile(file, record->effectivePath()) != Sameness::Different;
}

bool ResourceManager::localizeUsed(const QString &folder, quint32 mask)
{
    return localizeUsed(folder, mask, QSet<QUuid>());
}

bool ResourceManager::localizeUsed(const QString &folder, quint32 mask, const QSet<QUuid> &withheld)
{
    const QString cleanFolder = QDir::cleanPath(folder);
    bool folderReady = false;
    bool allCopied = true;
    auto &inOrder = m_records.get<0>();
    for (auto it = inOrder.begin(); it != inOrder.end(); ++it) {
        if ((it->kindFlags & mask) == 0) {
            if (!it->localPath.isEmpty())
                inOrder.modify(it, [](Resource &record) { record.available = false; });
            continue;
        }
        if (!it->localPath.isEmpty() || !hasUsers(*it, mask) || withheld.contains(it->uuid))
            continue;

        if (!folderReady) {
            if (!QDir().mkpath(cleanFolder))
                return false;
            folderReady = true;
        }
        const QString target = QDir::cleanPath(cleanFolder + QLatin1Char('/') + it->fileName());
        if (!QFile::copy(it->sourcePath, target)) {
            allCopied = false;
            continue;
        }
        inOrder.modify(it, [&target](Resource &record) {
            record.sourcePath.clear();
            record.localPath = target;
            record.available = true;
        });
    }
    return allCopied;
}

void ResourceManager::rebasePaths(const QString &oldFolder, const QString &newFolder)
{
    const QString from = QDir::cleanPath(oldFolder);
    const QString to = QDir::cleanPath(newFolder);
    if (from.isEmpty() || to.isEmpty())
        return;
    auto &inOrder = m_records.get<0>();
    for (auto it = inOrder.begin(); it != inOrder.end(); ++it) {
        if (!it->available || !it->localPath.startsWith(from))
            continue;
        const QString rest = it->localPath.mid(from.size());
        // "/work/res" must not claim "/work/resources/...".
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('/')) && !from.endsWith(QLatin1Char('/')))
            continue;
        const QString moved = QDir::cleanPath(to + QLatin1Char('/') + rest);
        inOrder.modify(it, [&moved](Resource &record) { record.localPath = moved; });
    }
}

void ResourceManager::scanFolder(const QString &folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        const QUuid uuid = QUuid::fromString(entry.baseName());
        if (uuid.isNull() || find(uuid))
            continue;
        Resource record;
        record.uuid = uuid;
        record.localPath = QDir::cleanPath(folder + QLatin1Char('/') + entry.fileName());
        QFile file(record.localPath);
        record.contentHash = fileContentHash(file);
        record.available = true;
        m_records.push_back(std::move(record));
    }
}

QString ResourceManager::copyTo(const QString &targetFolder, const QUuid &uuid, const QString &name) const
{
    const Resource *record = uuid.isNull() ? nullptr : find(uuid);
    if (!record || !record->available)
        return QString();

    const QDir target(targetFolder);
    QString targetName;
    if (name.isEmpty()) {
        targetName = record->fileName();
        const QFileInfo existing(target.absoluteFilePath(targetName));
        if (existing.isFile())
            return existing.absoluteFilePath();
    } else {
        const QFileInfo wanted(name);
        targetName = FileUtils::uniqueFileName(wanted.baseName(), wanted.completeSuffix(), targetFolder);
    }
    const QString destination = target.absoluteFilePath(targetName);
    return QFile::copy(record->effectivePath(), destination) ? destination : QString();
}

void ResourceManager::writeToArchive(FileArchive &writer, const QString &prefix, quint32 mask,
                                     const QSet<QUuid> &include, const QSet<QUuid> &nameOnly,
                                     ProgressHandler *progress) const
{
    writeToArchive(writer, prefix, mask, include, nameOnly, QSet<QUuid>(), progress);
}

void ResourceManager::writeToArchive(FileArchive &writer, const QString &prefix, quint32 mask,
                                     const QSet<QUuid> &include, const QSet<QUuid> &nameOnly,
                                     const QSet<QUuid> &withheld, ProgressHandler *progress) const
{
    // An empty prefix stays empty: "/" alone would make absolute entry names.
    QString root = prefix;
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');

    std::vector<std::pair<QString, QString>> queued;  // (disk path, entry name)
    for (const Resource &record : m_records) {
        const bool selected = !withheld.contains(record.uuid)
                              && (include.contains(record.uuid)
                                  || (hasUsers(record, mask) && (record.kindFlags & mask) != 0));
        if (!selected)
            continue;
        const QString entryName = root + record.fileName();
        if (nameOnly.contains(record.uuid))
            (void)writer.addEmptyFile(entryName);  // a failure surfaces at writer.close()
        else
            queued.emplace_back(record.effectivePath(), entryName);
    }
    if (queued.empty())
        return;

    if (progress)
        progress->beginRange(queued.size());
    const ProgressHandler::RangeGuard closeRange(progress);
    quint64 done = 0;
    for (const auto &[diskPath, entryName] : queued) {
        (void)writer.add(diskPath, entryName);  // a failure surfaces at writer.close()
        ++done;
        if (!progress)
            continue;
        if (progress->cancelFlag && progress->cancelFlag->load())
            break;
        progress->setValue(done);
    }
}

const ResourceManager::Resource *ResourceManager::find(const QUuid &uuid) const
{
    const auto &byUuid = m_records.get<ByUuid>();
    const auto it = byUuid.find(uuid);
    return it == byUuid.end() ? nullptr : &*it;
}

bool ResourceManager::insertRecord(const Resource &record)
{
    return m_records.push_back(record).second;
}

const ResourceManager::Resource *ResourceManager::findSameContents(const QByteArray &hash,
                                                                   QIODevice &candidate) const
{
    const auto range = m_records.get<ByHash>().equal_range(hash);
    for (auto it = range.first; it != range.second; ++it) {
        if (compareWithFile(candidate, it->effectivePath()) == Sameness::Same)
            return &*it;
    }
    return nullptr;
}

QUuid ResourceManager::freshUuid() const
{
    QUuid uuid;
    do {
        uuid = QUuid::createUuid();
    } while (find(uuid));
    return uuid;
}
