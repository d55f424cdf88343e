#pragma once

// Helpers of the project-model tests: an object written the way the object
// database writes it (an element tagged with its type id around its save)
// into memory or a text file, and read back the way the database reads it
// (peek the tag, make the object from the registry, load it).

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/archive/TextInStream.h"
#include "zephon_core/archive/TextOutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace ArchiveRoundTrip {

inline constexpr quint16 kMemoryVersion = 65535;
inline constexpr quint16 kFileVersion = 780;

inline void writeObject(OutStream &stream, const Archive::ObjectBase &object)
{
    stream.beginElement(object.typeId(), true);
    object.save(stream);
    stream.endElement(object.typeId());
}

inline std::unique_ptr<Archive::ObjectBase> readObject(InStream &stream)
{
    const int code = stream.peekElement();
    std::unique_ptr<Archive::ObjectBase> object = Archive::makeObject(code);
    stream.beginElement(code);
    object->load(stream);
    stream.endElement(code);
    return object;
}

inline QByteArray store(const Archive::ObjectBase &object)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(kMemoryVersion);
    stream.setDevice(&buffer);
    writeObject(stream, object);
    stream.setDevice(nullptr);
    return bytes;
}

// Fails the test when the load leaves bytes unread.
inline std::unique_ptr<Archive::ObjectBase> restore(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream stream;
    stream.setDevice(&buffer);
    std::unique_ptr<Archive::ObjectBase> object = readObject(stream);
    EXPECT_TRUE(buffer.atEnd()) << "bytes left unread: " << buffer.bytesAvailable();
    stream.setDevice(nullptr);
    return object;
}

inline void storeText(const Archive::ObjectBase &object, const QString &path)
{
    TextOutStream stream(kFileVersion);
    stream.open(path);
    writeObject(stream, object);
    stream.close();
}

inline std::unique_ptr<Archive::ObjectBase> restoreText(const QString &path)
{
    TextInStream stream;
    stream.open(path, kFileVersion);
    std::unique_ptr<Archive::ObjectBase> object = readObject(stream);
    stream.close();
    return object;
}

// Runs `read` on a binary stream bound to `bytes` (no header, version 65535).
// Returns the text of the std::runtime_error it threw, or nothing when the
// read succeeded.
template <class Read>
std::optional<std::string> readFailure(const QByteArray &bytes, Read read)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream stream;
    stream.setDevice(&buffer);
    std::optional<std::string> failure;
    try {
        read(stream);
    } catch (const std::runtime_error &error) {
        failure = error.what();
    }
    stream.setDevice(nullptr);
    return failure;
}

// A value record written through its generic stored form into a text file
// and read back into a new record.
template <class Record>
Record textRoundTripValue(const Record &record)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("record.txt"));
    {
        TextOutStream out(kFileVersion);
        out.open(path);
        Archive::writeValue(out, record);
        out.close();
    }
    TextInStream in;
    in.open(path, kFileVersion);
    Record loaded;
    Archive::readValue(in, loaded);
    in.close();
    return loaded;
}

} // namespace ArchiveRoundTrip
