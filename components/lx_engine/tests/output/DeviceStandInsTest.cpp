#include "components/lx_engine/tests/ArchiveRoundTrip.h"

#include "components/lx_engine/output/DeviceTypeCatalogue.h"
#include "components/lx_engine/output/IoMTypeTracker.h"
#include "components/lx_engine/output/SingleLineName.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/FrameArray.h"
#include "components/lx_engine/programming/PlaybackGroup.h"

#include "zephon_core/archive/StreamCodes.h"

#include <functional>
#include <stdexcept>

TEST(IoMTypeTracker, CreatePoolsSizesEachKindOnceAllFree)
{
    IoMTypeTracker tracker;
    EXPECT_EQ(tracker.freeNumbers(IoMTypeTracker::kTriggerKind), nullptr);

    tracker.createPools(32768, 32768, 32768);
    for (quint32 kind : {IoMTypeTracker::kTriggerKind, IoMTypeTracker::kConditionKind, IoMTypeTracker::kActionKind}) {
        SCOPED_TRACE(kind);
        const BitVector *pool = tracker.freeNumbers(kind);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->size(), 32768u);
        EXPECT_TRUE(pool->all());
    }
    EXPECT_EQ(tracker.freeNumbers(19), nullptr);

    tracker.createPools(5, 5, 5); // existing pools stay as they are
    EXPECT_EQ(tracker.freeNumbers(IoMTypeTracker::kActionKind)->size(), 32768u);
}

TEST(SingleLineName, LineFeedsBecomeSpaces)
{
    EXPECT_EQ(singleLineName(QStringLiteral("All\nFixtures\n")), QStringLiteral("All Fixtures "));
    EXPECT_EQ(singleLineName(QStringLiteral("keeps\r returns")), QStringLiteral("keeps\r returns"));

    PlaybackGroup group;
    setSingleLineName(group, QStringLiteral("A\nB"));
    EXPECT_EQ(group.name(), QStringLiteral("A B"));
}

TEST(DeviceTypeCatalogue, ControllerAndRemoteDeviceRanges)
{
    EXPECT_FALSE(isRemoteDeviceType(100)); // the controller's own inputs and outputs
    EXPECT_TRUE(isRemoteDeviceType(101));
    EXPECT_TRUE(isRemoteDeviceType(119));
    EXPECT_FALSE(isRemoteDeviceType(120));
    EXPECT_FALSE(isControllerType(0));
    EXPECT_TRUE(isControllerType(1));
    EXPECT_TRUE(isControllerType(10));
    EXPECT_FALSE(isControllerType(11));
}

// Hand-built stored forms whose counts exceed what the class can hold are
// refused by the count, not by running out of bytes.
TEST(StoredCounts, BeyondTheCapacityAreRefused)
{
    const auto streamWith = [](int typeCode, const std::function<void(OutStream &)> &content) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream stream(ArchiveRoundTrip::kMemoryVersion);
        stream.setDevice(&buffer);
        stream.beginElement(typeCode, true);
        content(stream);
        stream.endElement(typeCode);
        stream.setDevice(nullptr);
        return bytes;
    };
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *error;
    } rows[] = {
        {"universe with 513 channels",
         streamWith(Universe::kTypeCode,
                    [](OutStream &s) {
                        s << quint32(0);
                        s.beginElement(UniverseAddress::kRecordTag, true);
                        s << quint32(UniverseKind::Sacn) << quint16(0);
                        s.endElement(UniverseAddress::kRecordTag);
                        s << quint8(100);
                        s.beginElement(StreamCode::Array, true);
                        s << quint32(513);
                        for (int i = 0; i < 513; ++i)
                            s << quint8(1);
                        s.endElement(StreamCode::Array);
                    }),
         "Stored count 513 in element array exceeds its capacity of 512"},
        {"frame array with 42 UUIDs",
         streamWith(FrameArray::kTypeCode,
                    [](OutStream &s) {
                        s.beginElement(StreamCode::Array, true);
                        s << quint32(42);
                        for (int i = 0; i < 42; ++i)
                            s << QUuid::createUuid();
                        s.endElement(StreamCode::Array);
                    }),
         "FrameArray UUID count out of range"},
        {"tracker with 2^32-1 pools",
         streamWith(IoMTypeTracker::kTypeCode,
                    [](OutStream &s) {
                        s.beginElement(StreamCode::Map, true); // no owners
                        s << quint32(0);
                        s.endElement(StreamCode::Map);
                        s.beginElement(StreamCode::Map, true);
                        s << quint32(0xFFFFFFFF);
                    }),
         "IoMTypeTracker pool count out of range"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        try {
            ArchiveRoundTrip::restore(r.bytes);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error &error) {
            EXPECT_STREQ(error.what(), r.error);
        }
    }
}
