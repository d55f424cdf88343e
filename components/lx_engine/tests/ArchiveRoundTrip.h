#pragma once

// Helpers of the project-model tests: an object written the way the object
// database writes it (an element tagged with its type id around its save)
// into memory or a text file, and read back the way the database reads it
// (peek the tag, make the object from the registry, load it).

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

#include <memory>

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

} // namespace ArchiveRoundTrip
