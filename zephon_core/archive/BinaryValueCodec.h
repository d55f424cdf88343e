#pragma once

// Bounded QDataStream decoding of the values whose encoding carries a length
// or a count (strings, byte arrays, string lists, variants), and the checked
// encoding of variants. Used by BinaryInStream and BinaryOutStream, and by the
// text stream for the binary form it embeds for QVariant values.
//
// Any thread; no state. The readers produce exactly what QDataStream's own
// operators produce for well-formed input. On damaged input they never
// allocate from a count or length that has not been checked against the bytes
// left in the device and against the hard limits of BinaryStreamFormat.h;
// instead they set the stream's status (ReadPastEnd or ReadCorruptData) and
// leave a null value. A stream whose status is not Ok is left untouched.

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace BinaryValueCodec {

// Bytes between the device's position and its end; -1 for a sequential device
// or a stream without a device.
qint64 bytesLeft(const QDataStream &stream);

// `maxLength` lowers the hard limit for one byte array (the header blob).
void readByteArray(QDataStream &stream, QByteArray &value, quint32 maxLength = 0xFFFFFFFF);
void readString(QDataStream &stream, QString &value);
void readStringList(QDataStream &stream, QStringList &value);
// Lists, maps, hashes, string and byte-array lists, strings and byte arrays are
// decoded here with the limits above (nesting included); every other type is
// handed to Qt's own QVariant decoding.
void readVariant(QDataStream &stream, QVariant &value);

// Writes `value` as QDataStream writes variants. Throws std::runtime_error
// (ArchiveFormat.h kVariantNotStorable) before writing anything when the value,
// or a value nested in a variant list, map or hash, has a type without stream
// operators: Qt would write its type id and then nothing, leaving every
// following byte misread.
void writeVariant(QDataStream &stream, const QVariant &value);

} // namespace BinaryValueCodec
