#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "components/lx_engine/output/DaliInterface.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/StreamCodes.h"

#include <QtCore/QTemporaryDir>

#include <stdexcept>
#include <vector>

namespace {

using Entry = LegacyStreamedData::DaliPatchEntry;

DaliGroup::Members members(std::initializer_list<int> addresses)
{
    DaliGroup::Members bits;
    for (int address : addresses)
        bits.set(std::size_t(address));
    return bits;
}

DaliInterface someInterface()
{
    DaliInterface interface;
    interface.setUserObjectId(UserObjectId(5, QStringLiteral("North\nwing")));
    interface.setGroup(16, 3, DaliGroup(QStringLiteral("Exit"), members({0, 9, 63})));
    interface.setGroup(24, 7, DaliGroup(QStringLiteral("Sensors"), members({1})));
    interface.setInstanceCount(4, 3);
    interface.setInstanceEnabled(4, 1, false);
    interface.setInstanceEventFilter(4, 2, 0x00ABCDEF);
    interface.setInstancePrimaryGroup(9, 0, 6);
    DaliDeviceInstances flagged;
    flagged.flags = DaliDeviceInstances::kFlagShowOccupied;
    interface.setDevice(12, flagged);
    interface.setOverrideTests(true);
    DaliTestSchedule weekly;
    weekly.setTime(3, 30);
    weekly.setWeekly(DaliTestSchedule::weekly(0x41));
    interface.setTestSchedule(0, weekly);
    DaliTestSchedule yearly;
    yearly.setYearly(DaliTestSchedule::yearlyByWeek(0x0801, 5, 6));
    interface.setTestSchedule(1, yearly);
    return interface;
}

// Settings unlike the defaults, for the stored forms written by hand.
DaliTestSettings someTestSettings()
{
    DaliTestSettings settings;
    settings.testsEnabled = true;
    settings.functionTestSchedule.setDaily(14);
    settings.durationTestSchedule.setMonthly(DaliTestSchedule::monthlyByDays(0x40000001));
    return settings;
}

void expectSameInterface(const DaliInterface &actual, const DaliInterface &expected)
{
    EXPECT_EQ(actual.userObjectId(), expected.userObjectId());
    EXPECT_EQ(actual.allGroups(), expected.allGroups());
    EXPECT_EQ(actual.devices(), expected.devices());
    EXPECT_EQ(actual.overrideTests(), expected.overrideTests());
    EXPECT_EQ(actual.testSettings(), expected.testSettings());
}

void writeGroupMap(OutStream &out, const DaliInterface::Groups &groups)
{
    Archive::writeValue(out, groups);
}

} // namespace

TEST(DaliInterface, DefaultsHoldThe32DeviceGroups)
{
    const DaliInterface interface;
    EXPECT_EQ(interface.typeId(), 134);
    EXPECT_EQ(interface.number(), 0u);
    EXPECT_TRUE(interface.name().isEmpty());
    ASSERT_EQ(interface.allGroups().size(), 1u);
    EXPECT_EQ(interface.groupCount(24), 32u);
    for (const auto &[number, group] : interface.groups(24)) {
        EXPECT_TRUE(group.name().isEmpty());
        EXPECT_TRUE(group.members().none());
    }
    EXPECT_EQ(interface.groupCount(16), 0u);
    EXPECT_TRUE(interface.groups(16).empty());
    EXPECT_TRUE(interface.devices().empty());
    EXPECT_FALSE(interface.overrideTests());
    EXPECT_EQ(someInterface().name(), QStringLiteral("North wing"));

    const auto made = Archive::makeObject(DaliInterface::kTypeCode);
    auto *typed = dynamic_cast<DaliInterface *>(made.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->groupCount(24), 32u);
}

TEST(DaliInterface, CreateGroupFollowsCapacityAndFreeNumbers)
{
    struct Row
    {
        const char *name;
        quint8 frameType;
        std::vector<quint32> existing;
        qint32 requested;
        qint32 expected;
    };
    std::vector<quint32> full(16);
    for (quint32 i = 0; i < 16; ++i)
        full[i] = i;
    const Row rows[] = {
        {"lowest free number", 16, {0, 1, 3}, -1, 2},
        {"first group", 16, {}, -1, 0},
        {"requested free number", 16, {0, 1, 3}, 15, 15},
        {"requested number in use", 16, {0, 1, 3}, 1, -1},
        {"requested number beyond capacity", 16, {}, 16, -1},
        {"negative number", 16, {}, -2, -1},
        {"frame type full", 16, full, -1, -1},
        {"third frame type like gear", 25, {0}, -1, 1},
        {"device frame type never grows", 24, {}, -1, -1},
        {"device frame type, free number", 24, {}, 5, -1},
        {"unknown frame type", 8, {}, -1, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DaliInterface interface;
        for (quint32 number : row.existing)
            interface.setGroup(row.frameType, number, DaliGroup());
        if (row.frameType == 24)
            interface.takeGroup(24, 5); // room below 32 still creates nothing
        EXPECT_EQ(interface.canCreateGroup(row.frameType, row.requested), row.expected != -1);
        EXPECT_EQ(interface.createGroup(row.frameType, row.requested), row.expected);
        if (row.expected != -1) {
            EXPECT_TRUE(interface.hasGroup(row.frameType, quint32(row.expected)));
            EXPECT_EQ(interface.groupCount(row.frameType), row.existing.size() + 1);
        }
    }
}

TEST(DaliInterface, SetAndTakeGroups)
{
    DaliInterface interface;
    const DaliGroup exit(QStringLiteral("Exit"), members({2, 40}));
    interface.setGroup(16, 4, exit);
    EXPECT_EQ(interface.groups(16).at(4), exit);
    interface.setGroup(16, DaliInterface::kGroupNumberLimit, exit); // no DALI group has this number
    EXPECT_FALSE(interface.hasGroup(16, DaliInterface::kGroupNumberLimit));

    EXPECT_EQ(interface.takeGroup(16, 4), exit);
    EXPECT_FALSE(interface.hasGroup(16, 4));
    EXPECT_EQ(interface.takeGroup(16, 4), DaliGroup());
    EXPECT_EQ(interface.takeGroup(99, 0), DaliGroup());
    EXPECT_EQ(interface.groupCount(24), 32u);
}

TEST(DaliInterface, DeviceInstancesAndSwaps)
{
    DaliInterface interface;
    EXPECT_EQ(interface.instanceCount(4), 0);
    EXPECT_EQ(interface.device(4), DaliDeviceInstances());
    EXPECT_EQ(interface.instance(4, 0), DaliDeviceInstances::Instance());
    EXPECT_FALSE(interface.deviceFlag(4));

    interface.setInstanceEventPriority(4, 2, 1);
    interface.setInstanceEventScheme(4, 2, 3);
    EXPECT_EQ(interface.instance(4, 2).eventPriority, 1);
    EXPECT_EQ(interface.instance(4, 2).eventScheme, 3);
    EXPECT_TRUE(interface.instance(4, 2).enabled); // the other fields keep their defaults
    EXPECT_EQ(interface.instance(4, 1), DaliDeviceInstances::Instance());

    interface.setInstanceCount(4, 6);
    EXPECT_EQ(interface.instanceCount(4), 6);
    EXPECT_TRUE(interface.device(4).instances.empty());

    DaliDeviceInstances flagged;
    flagged.flags = 0x03;
    interface.setDevice(7, flagged);
    EXPECT_TRUE(interface.deviceFlag(7));

    // Neither configured: nothing happens.
    EXPECT_FALSE(interface.swapDevices(20, 21));
    EXPECT_EQ(interface.devices().size(), 2u);
    // Only the first configured: a move.
    const DaliDeviceInstances atFour = interface.device(4);
    EXPECT_TRUE(interface.swapDevices(4, 9));
    EXPECT_EQ(interface.devices().count(4), 0u);
    EXPECT_EQ(interface.device(9), atFour);
    // Only the second configured: false, unchanged.
    EXPECT_FALSE(interface.swapDevices(4, 9));
    EXPECT_EQ(interface.device(9), atFour);
    // Both configured: an exchange.
    EXPECT_TRUE(interface.swapDevices(9, 7));
    EXPECT_EQ(interface.device(9), flagged);
    EXPECT_EQ(interface.device(7), atFour);
}

TEST(DaliInterface, RoundTripsBinaryTextAndDeepClone)
{
    DaliInterface interface = someInterface();
    interface.setObjectId(12);

    const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(interface));
    expectSameInterface(dynamic_cast<const DaliInterface &>(*binary), interface);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("interface.txt"));
    ArchiveRoundTrip::storeText(interface, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    expectSameInterface(dynamic_cast<const DaliInterface &>(*text), interface);

    auto copy = interface.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    auto &copied = dynamic_cast<DaliInterface &>(*copy);
    expectSameInterface(copied, interface);
    copied.setInstanceEnabled(4, 1, true);
    copied.takeGroup(16, 3);
    EXPECT_FALSE(interface.instance(4, 1).enabled);
    EXPECT_TRUE(interface.hasGroup(16, 3));
}

TEST(DaliInterface, WritesCurrentFormGoldenBytes)
{
    DaliInterface interface;
    interface.setUserObjectId(UserObjectId(2, QStringLiteral("A")));
    for (quint32 number = 0; number < 32; ++number)
        interface.takeGroup(24, number);
    interface.setGroup(16, 1, DaliGroup(QStringLiteral("B"), members({0, 9, 63})));
    interface.setInstanceEnabled(3, 0, false);
    interface.setOverrideTests(true);

    const QByteArray expected("\x00\x86"                                 // element 134
                              "\x01\xB9"                                 // element 441
                              "\x00\x00\x00\x02"                         // number
                              "\x00\x00\x00\x02\x00\x41"                 // name "A"
                              "\x02"                                     // two frame types
                              "\x10"                                     // frame type 16
                              "\x00\x08\x00\x00\x00\x01"                 // map of one group
                              "\x00\x00\x00\x01"                         // group 1
                              "\x00\x84"                                 // element 132
                              "\x00\x00\x00\x02\x00\x42"                 // name "B"
                              "\x00\x13\x01\x02\x00\x00\x00\x00\x00\x80" // members 0, 9, 63
                              "\x18"                                     // frame type 24
                              "\x00\x08\x00\x00\x00\x00"                 // no groups
                              "\x00\x08\x00\x00\x00\x01"                 // one device
                              "\x03"                                     // address 3
                              "\x02\x9F"                                 // element 671
                              "\x00"                                     // instance count
                              "\x00\x08\x00\x00\x00\x01"                 // one instance
                              "\x00"                                     // instance 0
                              "\x02\xA0"                                 // element 672
                              "\xFF\x00\xFF\x00\x00\x00\x00\x04\x00\x00\x00\x00"
                              "\x00"      // flags
                              "\x01"      // override tests
                              "\x00\xCE"                                 // element 206
                              "\x00\x00"                                 // tests off, all ballasts
                              "\x00\xBC\x00\x00\x02\x01\x00\x01\x00"     // function test: default
                              "\x00\xBC\x00\x00\x02\x01\x00\x01\x00",    // duration test: default
                              106);
    EXPECT_EQ(ArchiveRoundTrip::store(interface).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    expectSameInterface(dynamic_cast<const DaliInterface &>(*ArchiveRoundTrip::restore(expected)), interface);
}

// Each row writes the layout of its version by hand, at both edges of every
// gate: the bare number and name (300), the old DALI patch of plain numbers
// (166) and of records (364), one group map for frame type 16 (611) and the
// device flags byte (689).
TEST(DaliInterface, LoadsEveryOlderFormAtItsGates)
{
    struct Row
    {
        quint16 version;
        std::vector<Entry> expectedPatch;
    };
    const std::vector<Entry> plain{{7, 1}, {-1, 1}};
    const std::vector<Entry> records{{7, 300}, {-1, 256}};
    const Row rows[] = {
        {1, plain},    {165, plain},   {166, records}, {299, records}, {300, records}, {363, records},
        {364, {}},     {610, {}},      {611, {}},      {688, {}},      {689, {}},      {780, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.version);
        const quint16 v = row.version;
        auto legacy = std::make_shared<LegacyStreamedData>();
        const auto interface = OldVersionStream::loadAs<DaliInterface>(
            v,
            [&](OutStream &out) {
                if (v >= 300) {
                    out.beginElement(441, true);
                    out << quint32(8) << QStringLiteral("Hall\none");
                    out.endElement(441);
                } else {
                    out << quint32(8) << QStringLiteral("Hall\none");
                }
                if (v < 364) {
                    out.beginElement(StreamCode::Vector, true);
                    out << quint32(2);
                    if (v <= 165) {
                        out << qint32(7) << qint32(-1);
                    } else {
                        out.beginElement(400, true);
                        out << qint32(7) << qint32(300);
                        out.endElement(400);
                        out.beginElement(400, true);
                        out << qint32(-1) << qint32(256);
                        out.endElement(400);
                    }
                    out.endElement(StreamCode::Vector);
                }
                const DaliInterface::Groups gear{{2, DaliGroup(QStringLiteral("Exit"), members({0, 9, 63}))}};
                if (v >= 611) {
                    out << quint8(2) << quint8(16);
                    writeGroupMap(out, gear);
                    out << quint8(24);
                    writeGroupMap(out, {{31, DaliGroup(QStringLiteral("Last"), members({}))}});
                    out.beginElement(StreamCode::Map, true);
                    out << quint32(1) << quint8(6);
                    out.beginElement(671, true);
                    out << quint8(2);
                    out.beginElement(StreamCode::Map, true);
                    out << quint32(0);
                    out.endElement(StreamCode::Map);
                    if (v >= 689)
                        out << quint8(1);
                    out.endElement(671);
                    out.endElement(StreamCode::Map);
                } else {
                    writeGroupMap(out, gear);
                }
                out << true;
                Archive::writeValue(out, someTestSettings());
            },
            QVariant::fromValue(legacy), 11);

        EXPECT_EQ(interface->number(), 8u);
        EXPECT_EQ(interface->name(), QStringLiteral("Hall one"));
        EXPECT_EQ(interface->groups(16).at(2).members(), members({0, 9, 63}));
        EXPECT_TRUE(interface->overrideTests());
        EXPECT_EQ(interface->testSettings(), someTestSettings());
        if (v >= 611) {
            // The stored map replaces the default 32 groups.
            EXPECT_EQ(interface->groupCount(24), 1u);
            EXPECT_EQ(interface->groups(24).at(31).name(), QStringLiteral("Last"));
            EXPECT_EQ(interface->instanceCount(6), 2);
            EXPECT_EQ(interface->deviceFlag(6), v >= 689);
        } else {
            EXPECT_EQ(interface->groupCount(24), 32u);
            EXPECT_TRUE(interface->devices().empty());
        }
        if (row.expectedPatch.empty()) {
            EXPECT_TRUE(legacy->daliPatches.empty());
        } else {
            ASSERT_EQ(legacy->daliPatches.count(11), 1u);
            EXPECT_EQ(legacy->daliPatches.at(11), row.expectedPatch);
        }
    }
}

// A stream opened without its load context (or with an empty one) still
// reads past the old DALI patch, and drops it.
TEST(DaliInterface, OldPatchWithoutLoadContextIsReadAndDropped)
{
    const auto content = [](OutStream &out) {
        out << quint32(1) << QStringLiteral("Old");
        out.beginElement(StreamCode::Vector, true);
        out << quint32(1);
        out.beginElement(400, true);
        out << qint32(3) << qint32(256);
        out.endElement(400);
        out.endElement(StreamCode::Vector);
        Archive::writeValue(out, DaliInterface::Groups{});
        out << false;
        Archive::writeValue(out, DaliTestSettings{});
    };
    for (const QVariant &context : {QVariant(), QVariant::fromValue(std::shared_ptr<LegacyStreamedData>())}) {
        SCOPED_TRACE(context.isValid() ? "null context" : "no context");
        const auto interface = OldVersionStream::loadAs<DaliInterface>(200, content, context, 4);
        EXPECT_EQ(interface->name(), QStringLiteral("Old"));
        EXPECT_EQ(interface->groupCount(16), 0u);
    }
}

TEST(DaliInterface, HostileCountsRejectTheStream)
{
    enum Place { kGroups, kDevices, kLegacy };
    struct Row
    {
        const char *name;
        Place place;
        quint32 count;
    };
    const Row rows[] = {
        {"33 groups in one frame type", kGroups, 33},
        {"huge group count", kGroups, 0xFFFFFFFFu},
        {"257 devices", kDevices, 257},
        {"huge old patch count", kLegacy, 0xFFFFFFFFu},
        {"old patch longer than the stream", kLegacy, 1000},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const quint16 version = row.place == kLegacy ? 200 : 780;
        EXPECT_THROW(OldVersionStream::load(version, DaliInterface::kTypeCode,
                                            [&](OutStream &out) {
                                                if (row.place == kLegacy) {
                                                    out << quint32(1) << QString();
                                                    out.beginElement(StreamCode::Vector, true);
                                                    out << row.count;
                                                    out.endElement(StreamCode::Vector);
                                                    return;
                                                }
                                                out.beginElement(441, true);
                                                out << quint32(1) << QString();
                                                out.endElement(441);
                                                out << quint8(1) << quint8(16);
                                                out.beginElement(StreamCode::Map, true);
                                                out << (row.place == kGroups ? row.count : 0u);
                                                out.endElement(StreamCode::Map);
                                                out.beginElement(StreamCode::Map, true);
                                                out << (row.place == kDevices ? row.count : 0u);
                                                out.endElement(StreamCode::Map);
                                            }),
                     std::exception);
    }
}

// The interface's own schedules (records 0 and 1 of its test settings) are
// set, saved, loaded and read back; index 2 and -1 name no record.
TEST(DaliInterface, TestSchedulesSetAndReadBackThroughSaveAndLoad)
{
    DaliInterface interface;
    EXPECT_EQ(interface.testSchedule(0), DaliTestSchedule());
    EXPECT_EQ(interface.testSchedule(1), DaliTestSchedule());

    DaliTestSchedule function;
    function.setTime(23, 59);
    function.setMonthly(DaliTestSchedule::monthlyByWeek(4, 3));
    DaliTestSchedule duration;
    duration.setTime(6, 15);
    duration.setYearly(DaliTestSchedule::yearlyByDate(0x0020, 17));
    EXPECT_TRUE(interface.setTestSchedule(0, function));
    EXPECT_TRUE(interface.setTestSchedule(1, duration));
    const DaliTestSettings before = interface.testSettings();
    EXPECT_FALSE(interface.setTestSchedule(2, DaliTestSchedule()));
    EXPECT_FALSE(interface.setTestSchedule(-1, DaliTestSchedule()));
    EXPECT_EQ(interface.testSettings(), before);

    const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(interface));
    const auto &loaded = dynamic_cast<const DaliInterface &>(*binary);
    EXPECT_EQ(loaded.testSchedule(0), function);
    EXPECT_EQ(loaded.testSchedule(1), duration);
    EXPECT_EQ(loaded.testSchedule(0).week(), 4);
    EXPECT_EQ(loaded.testSchedule(1).monthDay(), 17);
    EXPECT_EQ(loaded.testSchedule(2), DaliTestSchedule());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("interface.txt"));
    ArchiveRoundTrip::storeText(interface, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    EXPECT_EQ(dynamic_cast<const DaliInterface &>(*text).testSchedule(1), duration);
}
