#include "os/SharedClientInfo.h"

#include <QtCore/QByteArray>
#include <QtCore/QDebug>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>
#include <QtCore/QSharedMemory>
#include <QtCore/QtEndian>

#include <atomic>
#include <cstring>
#include <memory>

namespace {

namespace Layout = SharedClientInfoLayout;

std::atomic<const uchar *> s_blockForCrashNote{nullptr};

// The process-wide segment. The crash handler's pointer is cleared before the
// segment is detached at exit, so a late crash never reads unmapped memory.
struct ProcessSegment
{
    explicit ProcessSegment(const QString &key) : segment(key) {}
    ~ProcessSegment() { s_blockForCrashNote.store(nullptr); }

    QSharedMemory segment;
};

QMutex s_mutex;
std::unique_ptr<ProcessSegment> s_segment; // guarded by s_mutex
QString s_key;                             // guarded by s_mutex

void clearField(uchar *block, Layout::Field field)
{
    std::memset(block + field.offset, 0, size_t(field.size));
}

// Zero-padded UTF-8 when it is shorter than the field; otherwise the field stays
// all zero.
void writeTextField(uchar *block, Layout::Field field, const QString &text)
{
    clearField(block, field);
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() < field.size)
        std::memcpy(block + field.offset, utf8.constData(), size_t(utf8.size()));
}

} // namespace

uchar *Internal::createOrAttachSharedClientInfo(QSharedMemory &segment, qsizetype size)
{
    if (segment.isAttached())
        return static_cast<uchar *>(segment.data());

    if (segment.create(size, QSharedMemory::ReadWrite)) {
        auto *bytes = static_cast<uchar *>(segment.data());
        std::memset(bytes, 0, size_t(size));
        return bytes;
    }
    if (segment.error() != QSharedMemory::AlreadyExists) {
        qDebug("Failed to create SharedClientInfo shared memory: %d", int(segment.error()));
        return nullptr;
    }
    if (!segment.attach(QSharedMemory::ReadWrite)) {
        qDebug("Failed to attach SharedClientInfo shared memory: %d", int(segment.error()));
        return nullptr;
    }
    if (segment.size() < size) {
        // Writing `size` bytes into a smaller segment would run past its end.
        segment.detach();
        qDebug("Failed to attach SharedClientInfo shared memory: %d", int(QSharedMemory::InvalidSize));
        return nullptr;
    }
    return static_cast<uchar *>(segment.data());
}

const uchar *Internal::sharedClientInfoForCrashNote()
{
    return s_blockForCrashNote.load();
}

uchar *sharedClientInfo(qsizetype size, const QString &key)
{
    QMutexLocker locker(&s_mutex);
    if (!s_segment)
        s_segment = std::make_unique<ProcessSegment>(key);
    uchar *bytes = Internal::createOrAttachSharedClientInfo(s_segment->segment, size);
    s_blockForCrashNote.store(bytes);
    return bytes;
}

uchar *openSharedClientInfo(qint64 processId)
{
    const QString key = QLatin1String(Layout::kKeyPrefix) + QString::number(processId);
    {
        QMutexLocker locker(&s_mutex);
        s_key = key;
    }
    return sharedClientInfo(Layout::kBlockSize, key);
}

uchar *sharedClientInfoBlock()
{
    QString key;
    {
        QMutexLocker locker(&s_mutex);
        key = s_key;
    }
    if (key.isEmpty())
        return nullptr;
    return sharedClientInfo(Layout::kBlockSize, key);
}

void writeSharedClientProgramInfo(uchar *block, const SharedClientProgramInfo &info)
{
    if (!block)
        return;
    writeTextField(block, Layout::kApplicationName, info.applicationName);
    writeTextField(block, Layout::kProductName, info.productName);
    writeTextField(block, Layout::kMakerName, info.makerName);
    writeTextField(block, Layout::kProjectExtension, info.projectExtension);
    writeTextField(block, Layout::kDatabaseFileName, info.databaseFileName);
    std::memcpy(block + Layout::kVersion.offset, info.version.data(), info.version.size());
    writeTextField(block, Layout::kBuildRevision, info.buildRevision);
    qToLittleEndian<quint32>(Layout::kMarkerValue, block + Layout::kMarker.offset);
    clearField(block, Layout::kProjectUuid);
    block[Layout::kReady.offset] = Layout::kReadyValue;
    clearField(block, Layout::kProjectPath);
    clearField(block, Layout::kReserved);
}

void writeSharedClientProject(uchar *block, const QString &projectPath, const QUuid &projectUuid)
{
    if (!block)
        return;
    writeTextField(block, Layout::kProjectPath, projectPath);
    clearField(block, Layout::kProjectUuid);
    if (!projectUuid.isNull()) {
        const QByteArray rfc4122 = projectUuid.toRfc4122();
        std::memcpy(block + Layout::kProjectUuid.offset, rfc4122.constData(),
                    size_t(Layout::kProjectUuid.size));
    }
}
