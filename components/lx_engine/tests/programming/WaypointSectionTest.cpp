#include "components/lx_engine/programming/AbLoopRegion.h"
#include "components/lx_engine/programming/Waypoint.h"
#include "components/lx_engine/programming/WaypointSection.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/programming/RecordFormRoundTrip.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/BinaryOutStream.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>

namespace {

WaypointSection sampleSection()
{
    WaypointSection section(0, 86400000);
    section.insertWaypoint(1, Waypoint(0, 0));
    section.insertWaypoint(2, Waypoint(1, 30));
    section.insertWaypoint(0xFFFE, Waypoint(-3, 0xFFFF));
    return section;
}

template <class Record>
QByteArray binaryBytes(const Record &record)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
    out.setDevice(&buffer);
    Archive::writeValue(out, record);
    out.setDevice(nullptr);
    return bytes;
}

template <class Record>
Record binaryRoundTrip(const Record &record)
{
    return RecordFormRoundTrip::binary<Record>(
        record, [](OutStream &out, const Record &value) { Archive::writeValue(out, value); },
        [](InStream &in, Record &value) { Archive::readValue(in, value); });
}

} // namespace

TEST(WaypointSection, RecordsRoundTripInBinaryAndText)
{
    const WaypointSection section = sampleSection();
    EXPECT_EQ(binaryRoundTrip(section), section);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(section), section);
    EXPECT_EQ(binaryRoundTrip(WaypointSection()), WaypointSection());

    const AbLoopRegion loop(2000, 5000);
    EXPECT_EQ(binaryRoundTrip(loop), loop);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(loop), loop);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(AbLoopRegion()), AbLoopRegion());

    const Waypoint waypoint(-1, 0x8001);
    EXPECT_EQ(binaryRoundTrip(waypoint), waypoint);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(waypoint), waypoint);
}

TEST(WaypointSection, GoldenBytesOfTheCurrentForm)
{
    WaypointSection section(1000, 2000);
    section.insertWaypoint(0x0102, Waypoint(6, 0x0304));
    EXPECT_EQ(binaryBytes(section).toHex(), QByteArray("014c"             // WaypointSection (332)
                                                       "000003e8000007d0" // start, end
                                                       "0008" "00000001"  // map, count
                                                       "0102"             // int16 number
                                                       "014d" "06" "0304" // Waypoint (333): type, offset
                                                       ));
    EXPECT_EQ(binaryBytes(AbLoopRegion()).toHex(), QByteArray("026f" "7fffffff" "7fffffff"));
}

// A repeated number updates the waypoint read first; damaged counts and tags
// fail the load and leave the section as it was.
TEST(WaypointSection, LoadBoundsItsInput)
{
    const auto load = [](WaypointSection &section) {
        return [&section](InStream &in) { Archive::readValue(in, section); };
    };
    {
        WaypointSection section;
        const QByteArray bytes = QByteArray::fromHex("014c" "00000000" "00000064" "0008" "00000002"
                                                     "0001" "014d" "00" "0005"
                                                     "0001" "014d" "02" "0007");
        EXPECT_FALSE(ArchiveRoundTrip::readFailure(bytes, load(section)).has_value());
        ASSERT_EQ(section.waypoints().size(), 1u);
        EXPECT_EQ(*section.waypoint(1), Waypoint(2, 7));
        EXPECT_EQ(section.end(), 100u);
    }
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *error;
    } rows[] = {
        {"negative count", QByteArray::fromHex("014c" "00000000" "00000064" "0008" "ffffffff"), "Damaged waypoint section"},
        {"huge count", QByteArray::fromHex("014c" "00000000" "00000064" "0008" "7fffffff"), "Damaged waypoint section"},
        {"count beyond the data", QByteArray::fromHex("014c" "00000000" "00000064" "0008" "00000003" "0001" "014d" "00" "0005"), ""},
        {"wrong waypoint tag", QByteArray::fromHex("014c" "00000000" "00000064" "0008" "00000001" "0001" "014c" "00" "0005"), ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        WaypointSection section = sampleSection();
        const std::optional<std::string> failure = ArchiveRoundTrip::readFailure(row.bytes, load(section));
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find(row.error), std::string::npos) << *failure;
        EXPECT_EQ(section, sampleSection());
    }
}

TEST(WaypointSection, DefaultWaypointTimes)
{
    const struct
    {
        qint8 type;
        quint16 offset;
        qint64 expected;
    } rows[] = {
        {0, 0, 360 * 60000},  {1, 30, 66600000}, {2, 90, 90 * 60000},   {3, 0, 336 * 60000},
        {4, 0, 1104 * 60000}, {5, 0, 18720000},  {6, 12, 1140 * 60000}, {7, 5, 5 * 60000},
        {-1, 0, 0},
        // The largest offset is neither wrapped to a day nor overflowed.
        {6, 0xFFFF, (1128 + 0xFFFF) * qint64(60000)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(int(row.type));
        EXPECT_EQ(defaultWaypointTime(row.type, row.offset), row.expected);
    }
}

TEST(WaypointSection, Defaults)
{
    EXPECT_FALSE(AbLoopRegion().isSet());
    EXPECT_FALSE(AbLoopRegion(5, AbLoopRegion::kUnset).isSet());
    EXPECT_TRUE(AbLoopRegion(0, 0).isSet());
    EXPECT_EQ(Waypoint().type(), -1);
    EXPECT_EQ(WaypointSection().highestNumber(), 0);
    EXPECT_EQ(sampleSection().highestNumber(), 0xFFFE);
}
