#pragma once

// Test helpers for value records of this library: a record written in its
// generic stored form into memory and read back, and hand-built stored forms
// of an older format version read the way an old project file would be.

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QTemporaryDir>

#include <functional>

namespace RecordStreams {

// The bytes of `record` in its generic stored form (in-memory stream, no header).
template <class Record>
QByteArray bytesOf(const Record &record)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(65535);
    stream.setDevice(&buffer);
    Archive::writeValue(stream, record);
    stream.setDevice(nullptr);
    return bytes;
}

// Reads a record back from bytesOf's form; fails the test when bytes are
// left unread.
template <class Record>
Record fromBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream stream;
    stream.setDevice(&buffer);
    Record record;
    Archive::readValue(stream, record);
    EXPECT_TRUE(buffer.atEnd()) << "bytes left unread: " << buffer.bytesAvailable();
    stream.setDevice(nullptr);
    return record;
}

// Writes `content` into a database file of format `version`, then reads one
// `Record` in its generic stored form from that file. Fails the test when the
// read stops anywhere but right before a sentinel byte after the content.
template <class Record>
Record loadAtVersion(quint16 version, const std::function<void(OutStream &)> &content)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("old.db"));
    {
        BinaryOutStream out(version);
        out.open(path);
        content(out);
        out << quint8(0x5A);
        out.close();
    }
    BinaryInStream in;
    in.open(path, 780);
    EXPECT_EQ(in.version(), version);
    Record record;
    Archive::readValue(in, record);
    quint8 sentinel = 0;
    in >> sentinel;
    EXPECT_EQ(sentinel, 0x5A) << "the load read a different number of bytes than the stream held";
    in.close();
    return record;
}

} // namespace RecordStreams
