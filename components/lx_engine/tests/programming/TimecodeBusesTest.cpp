#include "components/lx_engine/programming/TimecodeBuses.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <string>
#include <vector>

TEST(TimecodeBuses, ReleaseKeepsFramesAndIndicesBeyondElevenReadTaken)
{
    TimecodeBuses buses;
    ASSERT_EQ(buses.records().size(), 12u);
    buses.setRegenerateFrames(11, 25);
    buses.setIgnoreJumpFrames(11, 3);
    buses.claim(11);
    buses.release(11);
    EXPECT_FALSE(buses.isInUse(11));
    EXPECT_EQ(buses.regenerateFrames(11), 25);
    EXPECT_EQ(buses.ignoreJumpFrames(11), 3);

    buses.setRegenerateFrames(12, 9); // ignored
    buses.setIgnoreJumpFrames(12, 9);
    EXPECT_TRUE(buses.isInUse(12)) << "a bus that does not exist is never offered";
    EXPECT_TRUE(buses.isInUse(-1));
    EXPECT_EQ(buses.regenerateFrames(12), 0);
    EXPECT_EQ(buses.ignoreJumpFrames(12), 0);
    EXPECT_EQ(buses.records().size(), 12u);
}

TEST(TimecodeBuses, GoldenBytesAndRoundTrip)
{
    TimecodeBuses buses;
    buses.claim(0);
    buses.setRegenerateFrames(0, 0x0102);
    buses.setIgnoreJumpFrames(0, 0x0304);

    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { buses.save(out); });
    const QByteArray bytes = current.content();
    // vector (6), 12 records, each: element 117, bool, uint16, uint16.
    ASSERT_EQ(bytes.size(), 2 + 4 + 12 * 7);
    EXPECT_EQ(bytes.left(13).toHex(), QByteArray("0006" "0000000c" "0075" "01" "0102" "0304"));
    EXPECT_EQ(bytes.right(7).toHex(), QByteArray("0075" "00" "0000" "0000"));

    const QByteArray stored = ArchiveRoundTrip::store(buses);
    const auto loaded = ArchiveRoundTrip::restore(stored);
    const auto *typed = dynamic_cast<const TimecodeBuses *>(loaded.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->records(), buses.records());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("timecode.txt"));
    ArchiveRoundTrip::storeText(buses, path);
    EXPECT_EQ(ArchiveRoundTrip::store(*ArchiveRoundTrip::restoreText(path)), stored);
}

// No version gate: each row loads alike from the oldest and the current
// stream. Short sequences are padded to 12; longer ones are kept and written
// back.
TEST(TimecodeBuses, LoadPadsToTwelveAndKeepsExtraRecords)
{
    const struct
    {
        const char *what;
        quint32 stored;
        size_t size;
    } rows[] = {
        {"empty", 0, 12},
        {"three", 3, 12},
        {"twelve", 12, 12},
        {"fourteen", 14, 14},
    };
    for (const quint16 version : {quint16(1), Archive::kCurrentFormatVersion}) {
        for (const auto &row : rows) {
            SCOPED_TRACE(std::to_string(version) + ": " + row.what);
            LegacyStreamBuilder old(version);
            old.begin(TimecodeBuses::kTypeCode).begin(StreamCode::Vector) << row.stored;
            for (quint32 i = 0; i < row.stored; ++i) {
                old.begin(TimecodeBus::kRecordTag) << true << quint16(i + 1) << quint16(100 + i);
                old.end(TimecodeBus::kRecordTag);
            }
            old.end(StreamCode::Vector).end(TimecodeBuses::kTypeCode);
            const auto loaded = old.loadObjectAs<TimecodeBuses>();
            ASSERT_TRUE(loaded);
            ASSERT_EQ(loaded->records().size(), row.size);
            for (quint32 i = 0; i < 12; ++i) {
                const bool read = i < row.stored;
                EXPECT_EQ(loaded->isInUse(int(i)), read) << i;
                EXPECT_EQ(quint32(loaded->regenerateFrames(int(i))), read ? i + 1 : 0u) << i;
                EXPECT_EQ(quint32(loaded->ignoreJumpFrames(int(i))), read ? 100 + i : 0u) << i;
            }
            const auto again = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(*loaded));
            EXPECT_EQ(static_cast<const TimecodeBuses &>(*again).records(), loaded->records());
        }
    }
}

TEST(TimecodeBuses, DamagedCountFailsTheLoadWithoutSizingMemory)
{
    LegacyStreamBuilder old(Archive::kCurrentFormatVersion);
    old.begin(TimecodeBuses::kTypeCode).begin(StreamCode::Vector) << quint32(0xFFFFFFF0u);
    old.begin(TimecodeBus::kRecordTag) << true << quint16(1) << quint16(2);
    old.end(TimecodeBus::kRecordTag).end(StreamCode::Vector).end(TimecodeBuses::kTypeCode);
    const QByteArray bytes = old.content();
    EXPECT_THROW(ArchiveRoundTrip::restore(bytes), std::runtime_error);
}
