#include "zephon_core/util/BasicEncryptedFile.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>

#include <memory>

namespace {

QByteArray scrambledThroughFile(const QList<QByteArray> &writes)
{
    QBuffer buffer;
    BasicEncryptedFile file(&buffer);
    EXPECT_TRUE(file.openForWriting());
    for (const QByteArray &chunk : writes)
        EXPECT_EQ(file.write(chunk), chunk.size());
    EXPECT_TRUE(file.close());
    return buffer.data();
}

QByteArray everyByteValue()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

TEST(BasicEncryptedFile, WritesGoldenBytesAndReadsThemBack)
{
    // "Lanterix", a zero byte and 0xFF, scrambled from the built-in seed. These
    // bytes are what shipped files hold: a change here breaks every package.
    const QByteArray plain("Lanterix\x00\xFF", 10);
    const QByteArray golden("\x06\xE2\x9F\x3B\xF8\x8E\x2E\xEF\x77\x44", 10);
    EXPECT_EQ(scrambledThroughFile({plain}), golden);

    QBuffer buffer;
    buffer.setData(golden);
    BasicEncryptedFile file(&buffer);
    ASSERT_TRUE(file.openForReading());
    EXPECT_EQ(file.readAll(), plain);
}

TEST(BasicEncryptedFile, RoundTripsWhateverTheSplitOfWritesAndReads)
{
    QByteArray long4k;
    for (int i = 0; i < 4096; ++i)
        long4k.append(char((i * 131 + i / 7) & 0xFF));
    const struct
    {
        const char *name;
        QList<QByteArray> writes;
        QList<qint64> readSizes;  // -1: readAll
    } cases[] = {
        {"empty", {QByteArray()}, {-1}},
        {"one byte", {QByteArray("\x00", 1)}, {1}},
        {"every byte value in one write, read whole", {everyByteValue()}, {-1}},
        {"three writes, odd reads", {"abc", "", QByteArray("\x00\xFF\x80", 3)}, {1, 4, -1}},
        {"long data, reads larger than what is left", {long4k.left(1000), long4k.mid(1000)}, {999, 2, 100000}},
        {"a run of zero bytes", {QByteArray(300, '\0')}, {-1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray plain;
        for (const QByteArray &chunk : c.writes)
            plain += chunk;

        QBuffer buffer;
        buffer.setData(scrambledThroughFile(c.writes));
        EXPECT_EQ(buffer.data().size(), plain.size());
        if (plain.size() > 8) {
            EXPECT_NE(buffer.data(), plain);
        }

        BasicEncryptedFile file(&buffer);
        ASSERT_TRUE(file.openForReading());
        QByteArray readBack;
        for (qint64 size : c.readSizes)
            readBack += size < 0 ? file.readAll() : file.read(size);
        EXPECT_EQ(readBack, plain);
    }
}

TEST(BasicEncryptedFile, SplitWritesGiveTheSameBytesAsOneWrite)
{
    EXPECT_EQ(scrambledThroughFile({"xyz"}), scrambledThroughFile({"x", "yz"}));
}

TEST(BasicEncryptedFile, BlockRoutinesCarryTheCallersStateAndWorkInPlace)
{
    const QByteArray plain = everyByteValue();
    quint32 writeState = 0x12345678;
    QByteArray data = plain;
    scrambleBytes(100, data.constData(), data.data(), writeState);
    scrambleBytes(data.size() - 100, data.constData() + 100, data.data() + 100, writeState);

    // A caller's own seed gives other bytes than the built-in one.
    QBuffer buffer;
    buffer.setData(data);
    BasicEncryptedFile file(&buffer);
    ASSERT_TRUE(file.openForReading());
    EXPECT_NE(file.readAll(), plain);

    quint32 readState = 0x12345678;
    unscrambleBytes(data.size(), data.constData(), data.data(), readState);
    EXPECT_EQ(data, plain);
    EXPECT_EQ(readState, writeState);
}

TEST(BasicEncryptedFile, RefusesWorkWhenNotOpenForIt)
{
    QBuffer buffer;
    buffer.setData(QByteArray("\x06\xE2\x9F", 3));
    BasicEncryptedFile file(&buffer);
    EXPECT_TRUE(file.read(3).isEmpty());
    EXPECT_TRUE(file.readAll().isEmpty());
    EXPECT_EQ(file.write("x"), -1);
    EXPECT_FALSE(file.close());

    ASSERT_TRUE(file.openForReading());
    EXPECT_EQ(file.write("x"), -1);
    EXPECT_TRUE(file.read(-1).isEmpty());
    EXPECT_EQ(file.read(1), "L");
    // A second open fails and leaves the read state where it was: the next
    // bytes still decode.
    EXPECT_FALSE(file.openForReading());
    EXPECT_FALSE(file.openForWriting());
    EXPECT_EQ(file.read(2), "an");
    EXPECT_TRUE(file.close());
    EXPECT_FALSE(buffer.isOpen());

    // Each open starts again from the seed.
    ASSERT_TRUE(file.openForReading());
    EXPECT_EQ(file.readAll(), "Lan");
}

TEST(BasicEncryptedFile, ClosesTheDeviceWhenDestroyedAndSurvivesItsLoss)
{
    QBuffer buffer;
    {
        BasicEncryptedFile file(&buffer);
        ASSERT_TRUE(file.openForWriting());
    }
    EXPECT_FALSE(buffer.isOpen());

    auto device = std::make_unique<QBuffer>();
    BasicEncryptedFile orphan(device.get());
    ASSERT_TRUE(orphan.openForWriting());
    device.reset();
    EXPECT_EQ(orphan.write("x"), -1);
    EXPECT_FALSE(orphan.close());
    EXPECT_FALSE(orphan.openForReading());
}

} // namespace
