#include "zephon_core/archive/BinaryInStream.h"

#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/BinaryStreamFormat.h"
#include "zephon_core/archive/BinaryValueCodec.h"
#include "zephon_core/archive/TypeRegistry.h"
#include "zephon_core/archive/VersionException.h"

#include <QtCore/QIODevice>
#include <QtCore/QtEndian>

#include <stdexcept>

using namespace BinaryStreamFormat;

namespace {

[[noreturn]] void throwReadFailed()
{
    throw std::runtime_error(Archive::StreamText::kReadFailed);
}

} // namespace

BinaryInStream::BinaryInStream() = default;

BinaryInStream::~BinaryInStream()
{
    close();
}

void BinaryInStream::open(const QString &path, quint16 maxVersion, QByteArray *headerOut)
{
    close();
    m_file.setFileName(path);
    if (!m_file.exists())
        throw std::runtime_error(Archive::StreamText::kFileMissing);
    if (!m_file.open(QIODevice::ReadOnly))
        throw std::runtime_error(Archive::StreamText::kOpenFailed);
    m_device = nullptr;
    m_data.setDevice(&m_file);
    m_data.resetStatus();
    m_data.setVersion(kFileDataStreamVersion);

    qint64 magic = 0;
    m_data >> magic;
    if (m_data.status() != QDataStream::Ok || magic != kMagic)
        throw std::runtime_error(Archive::StreamText::kNotValidFormat);

    qint16 fileVersion = 0;
    m_data >> fileVersion;
    setVersion(quint16(fileVersion));

    QByteArray header;
    BinaryValueCodec::readByteArray(m_data, header, kMaxHeaderBlobBytes);
    if (m_data.status() != QDataStream::Ok)
        throw std::runtime_error(kHeaderReadFailed);
    if (headerOut)
        *headerOut = header;

    if (version() > maxVersion)
        throw version_exception(maxVersion, version());
}

void BinaryInStream::setDevice(QIODevice *device)
{
    m_device = device;
    m_data.setDevice(device);
    m_data.resetStatus();
    m_data.setVersion(kInMemoryDataStreamVersion);
}

void BinaryInStream::close()
{
    if (!m_file.isOpen())
        return;
    if (m_data.device() == &m_file)
        m_data.setDevice(nullptr);
    m_file.close();
}

bool BinaryInStream::isOpen() const
{
    if (m_device)
        return true;
    return m_file.isOpen() && m_file.isReadable();
}

void BinaryInStream::checkRead() const
{
    if (!m_data.device() || m_data.status() != QDataStream::Ok)
        throwReadFailed();
}

// A failed read throws at once: a loader that reads its last member past the
// end of the data must not finish with a default value as if nothing happened.
template <class T>
InStream &BinaryInStream::read(T &value)
{
    checkRead();
    m_data >> value;
    checkRead();
    return *this;
}

InStream &BinaryInStream::operator>>(QSizeF &value) { return read(value); }
InStream &BinaryInStream::operator>>(QSize &value) { return read(value); }
InStream &BinaryInStream::operator>>(QRectF &value) { return read(value); }
InStream &BinaryInStream::operator>>(QRect &value) { return read(value); }
InStream &BinaryInStream::operator>>(QTime &value) { return read(value); }
InStream &BinaryInStream::operator>>(QDate &value) { return read(value); }
InStream &BinaryInStream::operator>>(QDateTime &value) { return read(value); }
InStream &BinaryInStream::operator>>(QUuid &value) { return read(value); }
InStream &BinaryInStream::operator>>(QPointF &value) { return read(value); }
InStream &BinaryInStream::operator>>(QPoint &value) { return read(value); }
InStream &BinaryInStream::operator>>(bool &value) { return read(value); }
InStream &BinaryInStream::operator>>(double &value) { return read(value); }
InStream &BinaryInStream::operator>>(float &value) { return read(value); }
InStream &BinaryInStream::operator>>(quint8 &value) { return read(value); }
InStream &BinaryInStream::operator>>(quint16 &value) { return read(value); }
InStream &BinaryInStream::operator>>(quint32 &value) { return read(value); }
InStream &BinaryInStream::operator>>(quint64 &value) { return read(value); }
InStream &BinaryInStream::operator>>(qint8 &value) { return read(value); }
InStream &BinaryInStream::operator>>(qint16 &value) { return read(value); }
InStream &BinaryInStream::operator>>(qint32 &value) { return read(value); }
InStream &BinaryInStream::operator>>(qint64 &value) { return read(value); }

InStream &BinaryInStream::operator>>(QStringList &value)
{
    checkRead();
    BinaryValueCodec::readStringList(m_data, value);
    checkRead();
    return *this;
}

InStream &BinaryInStream::operator>>(QVariant &value)
{
    checkRead();
    BinaryValueCodec::readVariant(m_data, value);
    checkRead();
    return *this;
}

InStream &BinaryInStream::operator>>(QByteArray &value)
{
    checkRead();
    BinaryValueCodec::readByteArray(m_data, value);
    checkRead();
    return *this;
}

InStream &BinaryInStream::operator>>(QString &value)
{
    checkRead();
    BinaryValueCodec::readString(m_data, value);
    checkRead();
    return *this;
}

void BinaryInStream::beginElement(int code)
{
    checkRead();
    qint16 found = 0;
    m_data >> found;
    checkRead();
    if (int(quint16(found)) != code) {
        const QString text = QString::fromLatin1(Archive::StreamText::kTagMismatch)
                                 .arg(Archive::typeNameOf(code));
        throw std::runtime_error(text.toLatin1().toStdString());
    }
}

void BinaryInStream::endElement(int)
{
    checkRead();
}

quint32 BinaryInStream::readRaw(void *buffer, quint32 length)
{
    if (!m_data.device() || m_data.status() != QDataStream::Ok)
        return 0;
    char *bytes = static_cast<char *>(buffer);
    quint32 done = 0;
    while (done < length) {
        const int step = int(qMin<quint32>(length - done, kMaxBlockBytes));
        const int got = m_data.readRawData(bytes + done, step);
        if (got <= 0)
            break;
        done += quint32(got);
        if (got < step)
            break;
    }
    return done;
}

quint16 BinaryInStream::peekElement()
{
    checkRead();
    uchar code[2];
    if (m_data.device()->peek(reinterpret_cast<char *>(code), 2) != 2)
        throwReadFailed();
    return m_data.byteOrder() == QDataStream::BigEndian ? qFromBigEndian<quint16>(code)
                                                        : qFromLittleEndian<quint16>(code);
}
