#pragma once

// Reads the binary archive stream (layout in BinaryStreamFormat.h): a database
// file opened on a path, whose header is checked and whose format version
// becomes version(), or in-memory data on a device bound with setDevice, which
// has no header and keeps version 65535.
//
// Thread: the one that made it; takes no locks. Owns the file it opens; a bound
// device is borrowed and must outlive the stream or be unbound.
//
// Damaged input never crashes and never sizes memory: every length and count is
// checked against the bytes left and the hard limits before anything is
// allocated. Failures are thrown as std::runtime_error:
//   "Unable to open file, file doesn't exist", "Unable to open file",
//   "Error file not in valid format" (wrong magic, or shorter than the magic),
//   "Error reading file header" (version or header blob unreadable),
//   "Error reading from file" (any read past the end or of damaged data, and
//   any read on a stream without a device),
//   "Tag mismatch when trying to read opening tag %1" (%1 the expected type),
// and version_exception for a file newer than the caller's maximum. After a
// throw the stream stays as it was; its file closes with the stream.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/InStream.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QString>

class QIODevice;

class ZEPHON_CORE_EXPORT BinaryInStream final : public InStream
{
public:
    BinaryInStream();
    ~BinaryInStream() override;

    // Opens the file at `path` and reads its header. `maxVersion` is the newest
    // format version the caller can load: a newer file throws version_exception
    // carrying `maxVersion` and the file's version. The header blob is copied
    // to `headerOut` when given (a null array when the file has none).
    void open(const QString &path, quint16 maxVersion, QByteArray *headerOut = nullptr);
    // Binds an open, readable device (null unbinds); reads no header and
    // leaves the version at 65535.
    void setDevice(QIODevice *device);
    // Closes the own file; a bound device is left as it is.
    void close();

    // True when a device is bound or the own file is open for reading.
    bool isOpen() const override;

    using InStream::operator>>;
    InStream &operator>>(QStringList &value) override;
    InStream &operator>>(QVariant &value) override;
    InStream &operator>>(QSizeF &value) override;
    InStream &operator>>(QSize &value) override;
    InStream &operator>>(QRectF &value) override;
    InStream &operator>>(QRect &value) override;
    InStream &operator>>(QTime &value) override;
    InStream &operator>>(QDate &value) override;
    InStream &operator>>(QDateTime &value) override;
    InStream &operator>>(QUuid &value) override;
    InStream &operator>>(QByteArray &value) override;
    InStream &operator>>(QPointF &value) override;
    InStream &operator>>(QPoint &value) override;
    InStream &operator>>(QString &value) override;
    InStream &operator>>(bool &value) override;
    InStream &operator>>(double &value) override;
    InStream &operator>>(float &value) override;
    InStream &operator>>(quint8 &value) override;
    InStream &operator>>(quint16 &value) override;
    InStream &operator>>(quint32 &value) override;
    InStream &operator>>(quint64 &value) override;
    InStream &operator>>(qint8 &value) override;
    InStream &operator>>(qint16 &value) override;
    InStream &operator>>(qint32 &value) override;
    InStream &operator>>(qint64 &value) override;

    // Reads a signed 16-bit code and compares it, taken as unsigned, with `code`.
    void beginElement(int code) override;
    // Reads nothing; throws when an earlier read of the element failed.
    void endElement(int code) override;
    // Returns the number of bytes read; fewer than `length` at the end of data.
    quint32 readRaw(void *buffer, quint32 length) override;
    // The next element code; the position is left unchanged.
    quint16 peekElement() override;

private:
    template <class T>
    InStream &read(T &value);
    // Throws "Error reading from file" without a device or after a failed read.
    void checkRead() const;

    QFile m_file;
    QIODevice *m_device = nullptr; // borrowed
    QDataStream m_data;
};
