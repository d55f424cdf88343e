#pragma once

// Test helpers for stored forms written and read by a pair of functions
// rather than by a record's own generic form (maps with their own bounds,
// records that need their owner's size): the value written into an
// in-memory binary stream or a text file and read back into a fresh value.

#include "components/lx_engine/tests/ArchiveRoundTrip.h"

#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/TextInStream.h"
#include "zephon_core/archive/TextOutStream.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <functional>

namespace RecordFormRoundTrip {

template <class T>
using Writer = std::function<void(OutStream &, const T &)>;
template <class T>
using Reader = std::function<void(InStream &, T &)>;

// Fails the test when the read leaves bytes unread.
template <class T>
T binary(const T &value, const Writer<T> &write, const Reader<T> &read)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
        out.setDevice(&buffer);
        write(out, value);
        out.setDevice(nullptr);
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in;
    in.setDevice(&buffer);
    T loaded{};
    read(in, loaded);
    EXPECT_TRUE(buffer.atEnd()) << "bytes left unread: " << buffer.bytesAvailable();
    in.setDevice(nullptr);
    return loaded;
}

template <class T>
T text(const T &value, const Writer<T> &write, const Reader<T> &read)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("record.txt"));
    {
        TextOutStream out(ArchiveRoundTrip::kFileVersion);
        out.open(path);
        write(out, value);
        out.close();
    }
    TextInStream in;
    in.open(path, ArchiveRoundTrip::kFileVersion);
    T loaded{};
    read(in, loaded);
    in.close();
    return loaded;
}

} // namespace RecordFormRoundTrip
