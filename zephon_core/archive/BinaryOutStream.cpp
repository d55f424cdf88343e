#include "zephon_core/archive/BinaryOutStream.h"

#include "os/DebugOutput.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/BinaryStreamFormat.h"
#include "zephon_core/archive/BinaryValueCodec.h"

#include <QtCore/QIODevice>

#include <cstdio>
#include <exception>
#include <stdexcept>

using namespace BinaryStreamFormat;

BinaryOutStream::BinaryOutStream(quint16 formatVersion)
    : OutStream(formatVersion)
{
}

BinaryOutStream::~BinaryOutStream()
{
    try {
        close();
    } catch (const std::exception &error) {
        debugPrintf("BinaryOutStream: closing %s failed: %s\n",
                    qPrintable(m_file.fileName()), error.what());
    }
}

void BinaryOutStream::open(const QString &path, const QByteArray &header)
{
    if (m_file.isOpen())
        close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly))
        throw std::runtime_error(Archive::StreamText::kOpenFailed);
    m_device = nullptr;
    m_data.setDevice(&m_file);
    m_data.resetStatus();
    m_data.setVersion(kFileDataStreamVersion);
    m_data << kMagic << qint16(version()) << header;
    if (m_data.status() != QDataStream::Ok)
        throw std::runtime_error(Archive::StreamText::kWriteFailed);
}

void BinaryOutStream::setDevice(QIODevice *device)
{
    m_device = device;
    m_data.setDevice(device);
    m_data.resetStatus();
    m_data.setVersion(kInMemoryDataStreamVersion);
}

void BinaryOutStream::close()
{
    if (!m_file.isOpen())
        return;
    if (m_data.device() == &m_file && m_data.status() != QDataStream::Ok)
        throw std::runtime_error(Archive::StreamText::kWriteFailed);
    if (m_data.device() == &m_file)
        m_data.setDevice(nullptr);
    const bool flushed = m_file.flush();
    if (!flushed)
        debugPrintf("%s\n", kFlushFailed);
    std::fflush(nullptr);
    m_file.close();
    // A flush that failed means the file on disk is incomplete: the save must
    // not be taken for a success.
    if (!flushed)
        throw std::runtime_error(Archive::StreamText::kWriteFailed);
}

bool BinaryOutStream::isOpen() const
{
    if (m_device)
        return m_device->isOpen() && m_device->isWritable();
    return m_file.isOpen() && m_file.isWritable();
}

template <class T>
OutStream &BinaryOutStream::write(const T &value)
{
    m_data << value;
    return *this;
}

OutStream &BinaryOutStream::operator<<(const QStringList &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const QSizeF &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const QSize &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const QRectF &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const QRect &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const QTime &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const QDate &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const QDateTime &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const QUuid &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const QByteArray &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const QPointF &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const QPoint &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const QString &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const bool &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const double &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const float &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const quint8 &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const quint16 &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const quint32 &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const quint64 &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const qint8 &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const qint16 &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const qint32 &value) { return write(value); }
OutStream &BinaryOutStream::operator<<(const qint64 &value) { return write(value); }

OutStream &BinaryOutStream::operator<<(const QVariant &value)
{
    BinaryValueCodec::writeVariant(m_data, value);
    return *this;
}

void BinaryOutStream::beginElement(int code, bool)
{
    m_data << qint16(code);
}

void BinaryOutStream::endElement(int)
{
}

quint32 BinaryOutStream::writeRaw(const void *data, quint32 length)
{
    const char *bytes = static_cast<const char *>(data);
    quint32 done = 0;
    while (done < length) {
        const int step = int(qMin<quint32>(length - done, kMaxBlockBytes));
        const int written = m_data.writeRawData(bytes + done, step);
        if (written <= 0)
            break;
        done += quint32(written);
    }
    return done;
}
