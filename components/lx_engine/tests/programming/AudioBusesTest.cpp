#include "components/lx_engine/programming/AudioBuses.h"
#include "components/lx_engine/programming/TimecodeBuses.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <functional>
#include <string>

// The audio and timecode buses share their claim and release contract; the
// cases below run against both.

namespace {

int occurrences(const std::string &text, const std::string &part)
{
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

struct BusSet
{
    const char *source;
    int count;
    std::function<void(int)> claim;
    std::function<void(int)> release;
    std::function<bool(int)> inUse;
};

} // namespace

TEST(AudioBuses, ClaimAndReleaseReportMisuseAndCarryOn)
{
    AudioBuses audio;
    TimecodeBuses timecode;
    const BusSet sets[] = {
        {"audio_buses", AudioBuses::kBusCount, [&](int i) { audio.claim(i); }, [&](int i) { audio.release(i); },
         [&](int i) { return audio.isInUse(i); }},
        {"timecode_buses", TimecodeBuses::kBusCount, [&](int i) { timecode.claim(i); },
         [&](int i) { timecode.release(i); }, [&](int i) { return timecode.isInUse(i); }},
    };
    for (const BusSet &set : sets) {
        SCOPED_TRACE(set.source);
        const int last = set.count - 1;

        testing::internal::CaptureStderr();
        set.claim(last);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a free bus claims quietly";
        EXPECT_TRUE(set.inUse(last));

        testing::internal::CaptureStderr();
        set.claim(last);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(occurrences(log, "Error Logic error: 'settings[index].isUsed' is TRUE at line "), 1) << log;
        EXPECT_EQ(occurrences(log, std::string(" in file ") + set.source + "\n"), 1) << log;
        EXPECT_TRUE(set.inUse(last));

        set.release(last);
        EXPECT_FALSE(set.inUse(last));
        testing::internal::CaptureStderr();
        set.release(last);
        log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(occurrences(log, "Error Logic error: 'settings[index].isUsed' is FALSE at line "), 1) << log;
        EXPECT_FALSE(set.inUse(last));

        // Beyond the set: nothing happens and nothing is printed.
        testing::internal::CaptureStderr();
        set.claim(set.count);
        set.release(set.count);
        set.claim(-1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

TEST(AudioBuses, ReleaseClearsBandsAndIndicesBeyondFourReadEmpty)
{
    AudioBuses buses;
    buses.setBands(2, 8);
    buses.claim(2);
    EXPECT_TRUE(buses.isInUse(2));
    EXPECT_EQ(buses.bands(2), 8) << "claiming keeps the bands";
    buses.release(2);
    EXPECT_FALSE(buses.isInUse(2));
    EXPECT_EQ(buses.bands(2), 0);

    buses.setBands(4, 9); // ignored
    EXPECT_FALSE(buses.isInUse(4));
    EXPECT_EQ(buses.bands(4), 0);
    EXPECT_FALSE(buses.isInUse(-1));
}

TEST(AudioBuses, GoldenBytesAndRoundTrip)
{
    AudioBuses buses;
    buses.claim(0);
    buses.setBands(0, 5);
    buses.claim(3);
    buses.setBands(3, 0xFF);

    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { buses.save(out); });
    EXPECT_EQ(current.content().toHex(), QByteArray("04" "0105" "0000" "0000" "01ff"));

    const QByteArray bytes = ArchiveRoundTrip::store(buses);
    const auto loaded = ArchiveRoundTrip::restore(bytes);
    const auto *typed = dynamic_cast<const AudioBuses *>(loaded.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_TRUE(typed->isInUse(3));
    EXPECT_EQ(typed->bands(3), 0xFF);
    EXPECT_FALSE(typed->isInUse(1));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("audio.txt"));
    ArchiveRoundTrip::storeText(buses, path);
    EXPECT_EQ(ArchiveRoundTrip::store(*ArchiveRoundTrip::restoreText(path)), bytes);
}

// The stored count is ignored: exactly four entries follow it, from the
// oldest stream to the current one.
TEST(AudioBuses, LoadReadsFourEntriesWhateverTheCountSays)
{
    for (const quint16 version : {quint16(1), Archive::kCurrentFormatVersion}) {
        for (const quint8 count : {quint8(0), quint8(4), quint8(7), quint8(255)}) {
            SCOPED_TRACE(std::to_string(version) + "/" + std::to_string(count));
            LegacyStreamBuilder old(version);
            old.begin(AudioBuses::kTypeCode) << count;
            for (quint8 i = 0; i < 4; ++i)
                old << bool(i % 2) << quint8(10 + i);
            old.end(AudioBuses::kTypeCode);
            const auto loaded = old.loadObjectAs<AudioBuses>();
            ASSERT_TRUE(loaded);
            EXPECT_FALSE(loaded->isInUse(0));
            EXPECT_TRUE(loaded->isInUse(3));
            EXPECT_EQ(loaded->bands(0), 10);
            EXPECT_EQ(loaded->bands(3), 13);
        }
    }
}
