// The value records a DALI interface is built from: groups and the
// configuration of DALI-2 control devices.

#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/output/DaliDeviceInstances.h"
#include "components/lx_engine/output/DaliGroup.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TextInStream.h"
#include "zephon_core/archive/TextOutStream.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <stdexcept>

namespace {

template <class Record>
QByteArray storeRecord(const Record &record, quint16 version = 780)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(version);
    out.setDevice(&buffer);
    Archive::writeValue(out, record);
    out.setDevice(nullptr);
    return bytes;
}

// Reads a record stored at `version` (a file, so the version is the one the
// loader sees); fails the test when bytes are left.
template <class Record>
Record loadRecord(quint16 version, const std::function<void(OutStream &)> &content)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("record.db"));
    {
        BinaryOutStream out(version);
        out.open(path);
        content(out);
        out << quint8(0x5A);
        out.close();
    }
    BinaryInStream in;
    in.open(path, 780);
    Record record;
    Archive::readValue(in, record);
    quint8 sentinel = 0;
    in >> sentinel;
    EXPECT_EQ(sentinel, 0x5A) << "the load read a different number of bytes than the stream held";
    in.close();
    return record;
}

void writeInstance(OutStream &out, quint8 number, quint8 type)
{
    out << number;
    out.beginElement(672, true);
    out << type << false << quint8(3) << qint32(-2) << quint8(1) << quint32(0x00ABCDEF);
    out.endElement(672);
}

} // namespace

TEST(DaliGroup, MembersStoredLeastSignificantBitFirst)
{
    DaliGroup group;
    group.setName(QStringLiteral("G"));
    DaliGroup::Members members;
    members.set(0).set(9).set(63);
    group.setMembers(members);
    EXPECT_TRUE(group.hasMember(9));
    EXPECT_FALSE(group.hasMember(64));
    EXPECT_FALSE(group.hasMember(-1));

    const QByteArray expected("\x00\x84"                 // element 132
                              "\x00\x00\x00\x02\x00\x47" // name "G"
                              "\x00\x13"                 // element bitset
                              "\x01\x02\x00\x00\x00\x00\x00\x80",
                              18);
    EXPECT_EQ(storeRecord(group).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    EXPECT_EQ(loadRecord<DaliGroup>(780, [&](OutStream &out) { Archive::writeValue(out, group); }), group);
}

TEST(DaliDeviceInstances, DefaultsOfDeviceAndInstance)
{
    const DaliDeviceInstances device;
    EXPECT_EQ(device.flags, 0);
    EXPECT_EQ(device.instanceCount, 0);
    EXPECT_TRUE(device.instances.empty());
    const DaliDeviceInstances::Instance instance;
    EXPECT_EQ(instance.instanceType, 255);
    EXPECT_TRUE(instance.enabled);
    EXPECT_EQ(instance.primaryGroup, 255);
    EXPECT_EQ(instance.eventScheme, 0);
    EXPECT_EQ(instance.eventPriority, 4);
    EXPECT_EQ(instance.eventFilter, 0u);
}

// The flags byte arrives with format 689: the last version before it and the
// first with it, and the current one.
TEST(DaliDeviceInstances, FlagsByteAtItsVersionGate)
{
    struct Row
    {
        quint16 version;
        bool flagsStored;
        quint8 expectedFlags;
    };
    const Row rows[] = {{611, false, 0}, {688, false, 0}, {689, true, 1}, {780, true, 1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.version);
        const auto device = loadRecord<DaliDeviceInstances>(row.version, [&](OutStream &out) {
            out.beginElement(671, true);
            out << quint8(4);
            out.beginElement(StreamCode::Map, true);
            out << quint32(2);
            writeInstance(out, 3, 7);
            writeInstance(out, 0, 1);
            out.endElement(StreamCode::Map);
            if (row.flagsStored)
                out << quint8(1);
            out.endElement(671);
        });
        EXPECT_EQ(device.flags, row.expectedFlags);
        EXPECT_EQ(device.instanceCount, 4);
        ASSERT_EQ(device.instances.size(), 2u);
        const auto &instance = device.instances.at(3);
        EXPECT_EQ(instance.instanceType, 7);
        EXPECT_FALSE(instance.enabled);
        EXPECT_EQ(instance.primaryGroup, 3);
        EXPECT_EQ(instance.eventScheme, -2);
        EXPECT_EQ(instance.eventPriority, 1);
        EXPECT_EQ(instance.eventFilter, 0x00ABCDEFu);
    }
}

TEST(DaliDeviceInstances, RoundTripsBinaryAndText)
{
    DaliDeviceInstances device;
    device.flags = DaliDeviceInstances::kFlagShowOccupied;
    device.instanceCount = 2;
    device.instances[1].eventFilter = 0x123456;
    device.instances[1].enabled = false;
    device.instances[0].instanceType = 3;

    EXPECT_EQ(loadRecord<DaliDeviceInstances>(780, [&](OutStream &out) { Archive::writeValue(out, device); }),
              device);

    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(device), device);
}

TEST(DaliDeviceInstances, HostileInstanceCountRejectsTheStream)
{
    for (const quint32 count : {quint32(0xFFFFFFFFu), Archive::kMaxStoredCount + 1, quint32(5)}) {
        SCOPED_TRACE(count);
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            BinaryOutStream out(780);
            out.setDevice(&buffer);
            out.beginElement(671, true);
            out << quint8(1);
            out.beginElement(StreamCode::Map, true);
            out << count;
            writeInstance(out, 0, 1);
            out.endElement(StreamCode::Map);
            out << quint8(0);
            out.endElement(671);
            out.setDevice(nullptr);
        }
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        BinaryInStream in;
        in.setDevice(&buffer);
        DaliDeviceInstances device;
        EXPECT_THROW(Archive::readValue(in, device), std::exception);
        in.setDevice(nullptr);
    }
}
