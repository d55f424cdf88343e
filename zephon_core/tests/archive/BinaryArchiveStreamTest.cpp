#include "ArchiveStreamTestSupport.h"

#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/VersionException.h"
#include "zephon_core/util/DateTime.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>

using StreamTest::messageOf;

namespace {

DateTime sampleRecord()
{
    DateTime record;
    record.seconds = 30;
    record.minutes = 15;
    record.hours = 10;
    record.weekday = Weekday::Tuesday;
    record.day = 4;
    record.month = 2;
    record.year = 24;
    return record;
}

} // namespace

TEST(BinaryArchiveStream, FileHeaderAndBodyBytesAreExact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("golden.qeva"));
    {
        BinaryOutStream out(Archive::kCurrentFormatVersion);
        out.open(path, QByteArray("ab"));
        out.beginElement(StreamCode::ObjectBase, true);
        out << qint32(7) << QStringLiteral("A") << 0.1f << true;
        BitVector bits(9);
        bits.set(0);
        bits.set(8);
        out << bits << sampleRecord();
        out.beginElement(StreamCode::Null, false);
        out.endElement(StreamCode::Null);
        out.endElement(StreamCode::ObjectBase);
        out.close();
    }
    const QByteArray expected(
        "\x5C\x5C\xFF\x33\x5C\x5C\x33\xFF" // magic
        "\x03\x0C"                         // format version 780
        "\x00\x00\x00\x02"                 // header blob length
        "ab"                               // header blob
        "\x00\x34"                         // element ObjectBase (52); no closing bytes
        "\x00\x00\x00\x07"                 // qint32 7
        "\x00\x00\x00\x02\x00\x41"         // QString "A": byte length, UTF-16 big-endian
        "\x3F\xB9\x99\x99\xA0\x00\x00\x00" // float 0.1 as the double nearest to it
        "\x01"                             // bool true
        "\x00\x18"                         // element bitvector (24)
        "\x00\x00\x00\x09"                 //   9 bits
        "\x01\x01"                         //   bits 0 and 8, lowest byte first
        "\x00\x23"                         // element DateTime (35)
        "\x1E\x0F\x0A\x02\x04\x02\x18"     //   10:15:30, Tuesday, day 5, March, 2024
        "\x00\x12",                        // element NULL (18), empty
        56);
    EXPECT_EQ(StreamTest::readFile(path).toHex(' '), expected.toHex(' '));

    BinaryInStream in;
    QByteArray header;
    in.open(path, Archive::kCurrentFormatVersion, &header);
    EXPECT_EQ(in.version(), 780);
    EXPECT_EQ(header, QByteArray("ab"));
    in.beginElement(StreamCode::ObjectBase);
    qint32 number = 0;
    QString text;
    float real = 0;
    bool flag = false;
    BitVector bits;
    DateTime record;
    in >> number >> text >> real >> flag >> bits >> record;
    EXPECT_EQ(number, 7);
    EXPECT_EQ(text, QStringLiteral("A"));
    EXPECT_EQ(real, 0.1f);
    EXPECT_TRUE(flag);
    EXPECT_EQ(bits.size(), 9u);
    EXPECT_EQ(bits.count(), 2u);
    EXPECT_TRUE(bits.test(0) && bits.test(8));
    EXPECT_EQ(record.hours, 10);
    EXPECT_EQ(record.year, 24);
    EXPECT_EQ(in.peekElement(), StreamCode::Null);
    EXPECT_EQ(in.peekElement(), StreamCode::Null); // peeking twice does not move on
    in.beginElement(StreamCode::Null);
    in.endElement(StreamCode::Null);
    in.endElement(StreamCode::ObjectBase);
}

TEST(BinaryArchiveStream, FileWithoutBlobOpensUpToItsVersionOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.qeva"));
    {
        BinaryOutStream out(Archive::kCurrentFormatVersion);
        out.open(path);
        EXPECT_TRUE(out.isOpen());
    }
    EXPECT_EQ(StreamTest::readFile(path),
              QByteArray("\x5C\x5C\xFF\x33\x5C\x5C\x33\xFF" // magic
                         "\x03\x0C"                         // version 780
                         "\xFF\xFF\xFF\xFF",                // no header blob
                         14));

    BinaryInStream current;
    QByteArray header("stale");
    current.open(path, 780, &header);
    EXPECT_TRUE(current.isOpen());
    EXPECT_TRUE(header.isNull());

    BinaryInStream older;
    try {
        older.open(path, 779);
        ADD_FAILURE() << "a newer file opened";
    } catch (const version_exception &error) {
        EXPECT_STREQ(error.what(), "File version too new");
        EXPECT_EQ(error.highestAccepted(), 779);
        EXPECT_EQ(error.found(), 780);
    }
}

TEST(BinaryArchiveStream, InMemoryDataHasNoHeaderAndKeepsVersion65535)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(InStream::kNoVersion);
        out.setDevice(&buffer);
        EXPECT_TRUE(out.isOpen());
        out.beginElement(StreamCode::ObjectBase, true);
        out << QVariant::fromValue(QList<int>{1}) << QByteArray() << QByteArray("") << QString() << QString("");
        out.endElement(StreamCode::ObjectBase);
        out.close(); // a bound device is left alone
        EXPECT_TRUE(buffer.isOpen());
    }
    const QByteArray expected(
        "\x00\x34"                 // element ObjectBase: no magic, no header
        "\x00\x01\x00\x00"         // QVariant type id: a user type, numbered as in
        "\x00"                     //   Qt 6 data streams (version 20, pinned)
        "\x00\x00\x00\x0BQList<int>\x00" //   its type name
        "\x00\x00\x00\x01\x00\x00\x00\x01" // one int, 1
        "\xFF\xFF\xFF\xFF"         // null QByteArray
        "\x00\x00\x00\x00"         // empty QByteArray
        "\xFF\xFF\xFF\xFF"         // null QString
        "\x00\x00\x00\x00",        // empty QString
        46);
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in;
    in.setDevice(&buffer);
    EXPECT_TRUE(in.isOpen());
    EXPECT_EQ(in.version(), 65535);
    EXPECT_EQ(in.peekElement(), StreamCode::ObjectBase);
    EXPECT_EQ(buffer.pos(), 0);
    in.beginElement(StreamCode::ObjectBase);
    QVariant list;
    QByteArray nullBytes("x"), emptyBytes;
    QString nullText("x"), emptyText;
    in >> list >> nullBytes >> emptyBytes >> nullText >> emptyText;
    EXPECT_EQ(list, QVariant::fromValue(QList<int>{1}));
    EXPECT_TRUE(nullBytes.isNull());
    EXPECT_TRUE(emptyBytes.isEmpty() && !emptyBytes.isNull());
    EXPECT_TRUE(nullText.isNull());
    EXPECT_TRUE(emptyText.isEmpty() && !emptyText.isNull());
    in.endElement(StreamCode::ObjectBase);
    EXPECT_EQ(messageOf([&] { in.peekElement(); }), "Error reading from file");
}

TEST(BinaryArchiveStream, FailedWritesAreReportedByClose)
{
    // /dev/full accepts the open and fails every write that reaches it.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    // A short body fails only when the file's buffer is flushed at close, a
    // long one already while it is written.
    for (const qsizetype length : {qsizetype(1), qsizetype(64 * 1024)}) {
        SCOPED_TRACE(length);
        BinaryOutStream out(Archive::kCurrentFormatVersion);
        out.open(QStringLiteral("/dev/full"));
        out << QString(length, QLatin1Char('x'));
        EXPECT_EQ(messageOf([&] { out.close(); }), "Error writing to file");
    }
}

TEST(BinaryArchiveStream, OpenFailuresNameTheirCause)
{
    QTemporaryDir dir;
    BinaryInStream in;
    EXPECT_EQ(messageOf([&] { in.open(dir.filePath(QStringLiteral("missing.qeva")), 780); }),
              "Unable to open file, file doesn't exist");
    EXPECT_EQ(messageOf([&] { in.open(dir.path(), 780); }), "Unable to open file");
    BinaryOutStream out(780);
    EXPECT_EQ(messageOf([&] { out.open(dir.filePath(QStringLiteral("no/such/folder.qeva"))); }),
              "Unable to open file");
    // A stream with nothing to read from fails rather than inventing zeros.
    BinaryInStream unopened;
    qint32 value = 0;
    EXPECT_EQ(messageOf([&] { unopened >> value; }), "Error reading from file");
}
