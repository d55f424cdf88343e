#pragma once

// Writes the binary archive stream (layout in BinaryStreamFormat.h): either a
// database file opened on a path, which starts with the magic, the format
// version and the header blob, or in-memory data on a device bound with
// setDevice, which has no header.
//
// Thread: the one that made it; takes no locks. Owns the file it opens; a bound
// device is borrowed (never flushed or closed here) and must outlive the
// stream or be unbound with setDevice(nullptr).
//
// Write errors of a file are collected by QDataStream and reported by open and
// close as std::runtime_error "Error writing to file". An owner that must learn
// of a failed save calls close() itself: the destructor closes too, but only
// reports a failure on the debug output, since it may not throw.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/OutStream.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QString>

class QIODevice;

class ZEPHON_CORE_EXPORT BinaryOutStream final : public OutStream
{
public:
    // `formatVersion` is written into the file header; in-memory streams pass
    // the current archive format version or 65535.
    explicit BinaryOutStream(quint16 formatVersion);
    ~BinaryOutStream() override;

    // Creates or truncates the file at `path` and writes the header: magic,
    // format version and `header` (a null array is written as "no blob").
    // Throws std::runtime_error "Unable to open file" or "Error writing to file".
    void open(const QString &path, const QByteArray &header = QByteArray());
    // Binds an open, writable device (null unbinds); nothing is written.
    void setDevice(QIODevice *device);
    // Flushes and closes the own file; does nothing for a bound device. Throws
    // "Error writing to file" when a write or the flush failed; when the
    // failure was seen before the flush, the file is left open.
    void close();

    // True when the own file is open for writing or a writable device is bound.
    bool isOpen() const override;

    using OutStream::operator<<;
    OutStream &operator<<(const QStringList &value) override;
    // Throws std::runtime_error when the value's type cannot be streamed.
    OutStream &operator<<(const QVariant &value) override;
    OutStream &operator<<(const QSizeF &value) override;
    OutStream &operator<<(const QSize &value) override;
    OutStream &operator<<(const QRectF &value) override;
    OutStream &operator<<(const QRect &value) override;
    OutStream &operator<<(const QTime &value) override;
    OutStream &operator<<(const QDate &value) override;
    OutStream &operator<<(const QDateTime &value) override;
    OutStream &operator<<(const QUuid &value) override;
    OutStream &operator<<(const QByteArray &value) override;
    OutStream &operator<<(const QPointF &value) override;
    OutStream &operator<<(const QPoint &value) override;
    OutStream &operator<<(const QString &value) override;
    OutStream &operator<<(const bool &value) override;
    OutStream &operator<<(const double &value) override;
    // Stored as an 8-byte double.
    OutStream &operator<<(const float &value) override;
    OutStream &operator<<(const quint8 &value) override;
    OutStream &operator<<(const quint16 &value) override;
    OutStream &operator<<(const quint32 &value) override;
    OutStream &operator<<(const quint64 &value) override;
    OutStream &operator<<(const qint8 &value) override;
    OutStream &operator<<(const qint16 &value) override;
    OutStream &operator<<(const qint32 &value) override;
    OutStream &operator<<(const qint64 &value) override;

    // Writes `code` as a signed 16-bit value; `newline` has no effect here.
    void beginElement(int code, bool newline) override;
    // Writes nothing.
    void endElement(int code) override;
    quint32 writeRaw(const void *data, quint32 length) override;

private:
    template <class T>
    OutStream &write(const T &value);

    QFile m_file;
    QIODevice *m_device = nullptr; // borrowed
    QDataStream m_data;
};
