#pragma once

// Checks shared by the readers of clipboard and drag-data records. Those
// bytes come from outside the program (any program can put data on the
// clipboard or start a drag), so a reader checks every count against the
// bytes left before it reads or allocates anything for it. Any thread; reads
// only the stream given.

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

namespace ClipboardRecordInput {

// True when `count` items of at least `minBytesEach` bytes can still be in
// the stream's device. Otherwise marks the stream as holding corrupt data
// (unless it has an error already) and returns false. A stream without a
// device fails.
inline bool countFits(QDataStream &stream, quint64 count, quint64 minBytesEach)
{
    QIODevice *device = stream.device();
    const qint64 available = device ? device->bytesAvailable() : 0;
    if (stream.status() == QDataStream::Ok && available >= 0 && count * minBytesEach <= quint64(available))
        return true;
    if (stream.status() == QDataStream::Ok)
        stream.setStatus(QDataStream::ReadCorruptData);
    return false;
}

inline bool ok(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

} // namespace ClipboardRecordInput
