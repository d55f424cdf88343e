#include "zephon_core/archive/BinaryValueCodec.h"

#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/BinaryStreamFormat.h"

#include <QtCore/QIODevice>
#include <QtCore/QtEndian>

#include <new>
#include <stdexcept>

namespace BinaryValueCodec {

namespace {

using namespace BinaryStreamFormat;

bool failed(QDataStream &stream, QDataStream::Status status)
{
    stream.setStatus(status); // keeps an earlier failure
    return false;
}

// Reads `length` bytes into `out`. Checks the length before allocating: against
// `cap`, and against the bytes left when the device knows its size; a device
// that does not is read in steps, so memory follows the data actually present.
bool readBlock(QDataStream &stream, quint32 length, quint32 cap, QByteArray &out)
{
    if (length > cap)
        return failed(stream, QDataStream::ReadCorruptData);
    const qint64 left = bytesLeft(stream);
    if (left >= 0 && length > left)
        return failed(stream, QDataStream::ReadPastEnd);

    out = QByteArray(0, Qt::Uninitialized); // empty, not null
    quint32 done = 0;
    while (done < length) {
        const quint32 step = left >= 0 ? length - done : qMin(kReadChunkBytes, length - done);
        out.resize(qsizetype(done) + step);
        if (stream.readRawData(out.data() + done, int(step)) != int(step)) {
            out = QByteArray();
            return failed(stream, QDataStream::ReadPastEnd);
        }
        done += step;
    }
    return true;
}

// Checks a count of items that take at least `minItemBytes` each.
bool countFits(QDataStream &stream, quint32 count, qint64 minItemBytes)
{
    if (count > kMaxListCount)
        return failed(stream, QDataStream::ReadCorruptData);
    const qint64 left = bytesLeft(stream);
    if (left >= 0 && qint64(count) * minItemBytes > left)
        return failed(stream, QDataStream::ReadPastEnd);
    return true;
}

// The smallest encodings: a string or byte array is its 4-byte length, a
// variant its 4-byte type id and 1-byte null flag.
constexpr qint64 kMinBlockBytes = 4;
constexpr qint64 kMinVariantBytes = 5;

void readVariantAt(QDataStream &stream, QVariant &value, int depth);

template <class Map>
Map readVariantMap(QDataStream &stream, int depth)
{
    Map map;
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || !countFits(stream, count, kMinBlockBytes + kMinVariantBytes))
        return {};
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        QVariant item;
        readString(stream, key);
        readVariantAt(stream, item, depth + 1);
        if (stream.status() != QDataStream::Ok)
            return {};
        map.insert(key, item);
    }
    return map;
}

QVariantList readVariantList(QDataStream &stream, int depth)
{
    QVariantList list;
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || !countFits(stream, count, kMinVariantBytes))
        return {};
    for (quint32 i = 0; i < count; ++i) {
        QVariant item;
        readVariantAt(stream, item, depth + 1);
        if (stream.status() != QDataStream::Ok)
            return {};
        list.append(item);
    }
    return list;
}

QByteArrayList readByteArrayList(QDataStream &stream)
{
    QByteArrayList list;
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || !countFits(stream, count, kMinBlockBytes))
        return {};
    for (quint32 i = 0; i < count; ++i) {
        QByteArray item;
        readByteArray(stream, item);
        if (stream.status() != QDataStream::Ok)
            return {};
        list.append(item);
    }
    return list;
}

// Type ids (equal at data-stream versions 16 and 20) of the variant payloads
// decoded here; every other id goes to Qt.
bool decodedHere(quint32 typeId)
{
    switch (typeId) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantList:
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::QByteArray:
    case QMetaType::QVariantHash:
    case QMetaType::QByteArrayList:
        return true;
    default:
        return false;
    }
}

void readVariantAt(QDataStream &stream, QVariant &value, int depth)
{
    value = QVariant();
    QIODevice *device = stream.device();
    if (!device || stream.status() != QDataStream::Ok)
        return;
    if (depth > kMaxVariantDepth) {
        failed(stream, QDataStream::ReadCorruptData);
        return;
    }

    // The type id is looked at without consuming it, so that Qt can decode
    // the types not handled here from the start of their encoding.
    uchar head[4];
    if (device->peek(reinterpret_cast<char *>(head), 4) != 4) {
        failed(stream, QDataStream::ReadPastEnd);
        return;
    }
    const quint32 peekedId = stream.byteOrder() == QDataStream::BigEndian ? qFromBigEndian<quint32>(head)
                                                                          : qFromLittleEndian<quint32>(head);
    if (!decodedHere(peekedId)) {
        try {
            stream >> value;
        } catch (const std::bad_alloc &) {
            // A damaged count inside a type Qt decodes (a list of a registered
            // type, say) asked for more memory than exists.
            value = QVariant();
            failed(stream, QDataStream::ReadCorruptData);
        }
        // Only type id 0 stands for an invalid variant. Qt answers an id it
        // does not know with an invalid variant and leaves the value's bytes
        // unread, which would misalign everything after it.
        if (peekedId != QMetaType::UnknownType && !value.isValid())
            failed(stream, QDataStream::ReadCorruptData);
        return;
    }

    quint32 typeId = 0;
    qint8 isNull = 0;
    stream >> typeId >> isNull;
    QVariant result;
    switch (typeId) {
    case QMetaType::QString: {
        QString text;
        readString(stream, text);
        result = text;
        break;
    }
    case QMetaType::QByteArray: {
        QByteArray bytes;
        readByteArray(stream, bytes);
        result = bytes;
        break;
    }
    case QMetaType::QStringList: {
        QStringList list;
        readStringList(stream, list);
        result = list;
        break;
    }
    case QMetaType::QByteArrayList:
        result = QVariant::fromValue(readByteArrayList(stream));
        break;
    case QMetaType::QVariantList:
        result = readVariantList(stream, depth);
        break;
    case QMetaType::QVariantMap:
        result = readVariantMap<QVariantMap>(stream, depth);
        break;
    case QMetaType::QVariantHash:
        result = readVariantMap<QVariantHash>(stream, depth);
        break;
    }
    if (stream.status() != QDataStream::Ok)
        return;
    value = isNull ? QVariant(result.metaType()) : result;
}

void checkStorable(const QVariant &value)
{
    if (!value.isValid())
        return;
    switch (value.typeId()) {
    case QMetaType::QVariantList:
        for (const QVariant &item : value.toList())
            checkStorable(item);
        return;
    case QMetaType::QVariantMap:
        for (const QVariant &item : value.toMap())
            checkStorable(item);
        return;
    case QMetaType::QVariantHash:
        for (const QVariant &item : value.toHash())
            checkStorable(item);
        return;
    default:
        break;
    }
    if (!value.metaType().hasRegisteredDataStreamOperators()) {
        const QString text = QString::fromLatin1(Archive::StreamText::kVariantNotStorable)
                                 .arg(QString::fromLatin1(value.typeName()));
        throw std::runtime_error(text.toStdString());
    }
}

} // namespace

qint64 bytesLeft(const QDataStream &stream)
{
    const QIODevice *device = stream.device();
    if (!device || device->isSequential())
        return -1;
    return qMax<qint64>(0, device->size() - device->pos());
}

void readByteArray(QDataStream &stream, QByteArray &value, quint32 maxLength)
{
    value = QByteArray();
    quint32 length = 0;
    stream >> length;
    if (stream.status() != QDataStream::Ok || length == kNullLength)
        return;
    QByteArray bytes;
    if (readBlock(stream, length, qMin(maxLength, kMaxBlockBytes), bytes))
        value = bytes;
}

void readString(QDataStream &stream, QString &value)
{
    value = QString();
    quint32 byteLength = 0;
    stream >> byteLength;
    if (stream.status() != QDataStream::Ok || byteLength == kNullLength)
        return;
    if (byteLength % 2 != 0) {
        failed(stream, QDataStream::ReadCorruptData);
        return;
    }
    QByteArray bytes;
    if (!readBlock(stream, byteLength, kMaxBlockBytes, bytes))
        return;

    QString text(bytes.size() / 2, Qt::Uninitialized);
    const uchar *source = reinterpret_cast<const uchar *>(bytes.constData());
    const bool bigEndian = stream.byteOrder() == QDataStream::BigEndian;
    for (qsizetype i = 0; i < text.size(); ++i) {
        text[i] = QChar(bigEndian ? qFromBigEndian<quint16>(source + 2 * i)
                                  : qFromLittleEndian<quint16>(source + 2 * i));
    }
    value = text;
}

void readStringList(QDataStream &stream, QStringList &value)
{
    value.clear();
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || !countFits(stream, count, kMinBlockBytes))
        return;
    QStringList list;
    for (quint32 i = 0; i < count; ++i) {
        QString item;
        readString(stream, item);
        if (stream.status() != QDataStream::Ok)
            return;
        list.append(item);
    }
    value = list;
}

void readVariant(QDataStream &stream, QVariant &value)
{
    readVariantAt(stream, value, 0);
}

void writeVariant(QDataStream &stream, const QVariant &value)
{
    checkStorable(value);
    stream << value;
}

} // namespace BinaryValueCodec
