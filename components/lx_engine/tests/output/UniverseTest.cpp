#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "components/lx_engine/output/DaliInterface.h"
#include "components/lx_engine/output/KinetPowerSupply.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/output/UniverseKey.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/Transaction.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using Kind = quint16;

Universe::ChannelValues rampPriorities()
{
    Universe::ChannelValues values;
    for (int i = 0; i < Universe::kChannelCount; ++i)
        values[size_t(i)] = quint8(i % 201);
    return values;
}

// A universe of `kind` with every field set away from its default.
Universe fullUniverse(Kind kind, quint32 number, quint16 port)
{
    Universe universe(7, UniverseAddress{kind, number, port});
    universe.setTransmissionMode(Universe::kModeUnicast);
    universe.setSacnPriority(150);
    universe.setChannelPriorities(rampPriorities());
    universe.setUnicastAddresses({0x0A000002, 0x0A000001});
    universe.addPatchRecord({40, 2, 100, 3});
    universe.addPatchRecord({3, 0, 0, 9});
    universe.addXevPatchRecord({5, 1, 10, 2});
    universe.addXevPatchRecord({5, 0xFFFFFFFF, 10, 2}); // patch point -1 sorts first
    return universe;
}

void expectSameUniverse(const Universe &a, const Universe &b)
{
    EXPECT_EQ(a.controllerId(), b.controllerId());
    EXPECT_EQ(a.address().kind, b.address().kind);
    EXPECT_EQ(a.address().number, b.address().number);
    EXPECT_EQ(a.address().port, b.address().port);
    EXPECT_EQ(a.option(), b.option());
    EXPECT_EQ(a.sacnMode(), b.sacnMode());
    EXPECT_EQ(a.channelPriorities(), b.channelPriorities());
    EXPECT_EQ(a.unicastAddresses(), b.unicastAddresses());
    EXPECT_TRUE(std::ranges::equal(a.patch(), b.patch()));
    EXPECT_TRUE(std::ranges::equal(a.xevPatch(), b.xevPatch()));
}

} // namespace

TEST(UniverseAddress, OrderingLooksAtTheSignificantMembersOnly)
{
    const struct
    {
        const char *name;
        UniverseAddress a;
        UniverseAddress b;
        int order; // sign of a <=> b
    } rows[] = {
        {"Art-Net differing in the upper half of number", {4, 0x00010011, 0}, {4, 0x00020011, 9}, 0},
        {"Art-Net by the lower half", {4, 0x00090010, 0}, {4, 0x00000011, 0}, -1},
        {"KiNET same supply, ports differ", {8, 3, 1}, {8, 3, 2}, -1},
        {"KiNET number before port", {8, 4, 0}, {8, 3, 9}, 1},
        {"YOX SDI wide number", {256, 0x10000, 0}, {256, 0, 0}, 1},
        {"WUK DMX ignores port", {64, 0x10005, 1}, {64, 0x10005, 2}, 0},
        {"DALI wide number", {512, 0x10000, 0}, {512, 0x20000, 0}, -1},
        {"unknown kind is 16 bits wide", {0x4000, 0x10001, 3}, {0x4000, 1, 0}, 0},
        {"kind first", {16, 0, 0}, {1, 99, 0}, 1},
        {"blank addresses", {}, {}, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        const auto order = r.a <=> r.b;
        EXPECT_EQ(order < 0, r.order < 0);
        EXPECT_EQ(order > 0, r.order > 0);
        EXPECT_EQ(r.a == r.b, r.order == 0);
    }
    std::set<UniverseAddress> addresses{{4, 0x10011, 0}, {4, 0x11, 0}, {8, 3, 1}, {8, 3, 2}};
    EXPECT_EQ(addresses.size(), 3u);
}

TEST(UniverseAddress, PerKindQueriesAndNames)
{
    const struct
    {
        Kind kind;
        const char *name;
        quint16 capacity;
        quint16 universeNumber;
        quint16 port;
        quint32 remoteDevice;
        quint16 displayNumber;
    } rows[] = {
        // address {kind, 0x12345, 6}
        {1, "DMX", 512, 0x2345, 0, 0, 0x2346},
        {2, "Vostrand", 512, 0x2345, 0, 0, 0x2346},
        {4, "Art-Net", 512, 0x2345, 0, 0, 0x2345},
        {8, "KiNET", 512, 6, 6, 0, 7},
        {16, "sACN", 512, 0x2345, 0, 0, 0x2346},
        {32, "DVI", 512, 0x2345, 0, 0, 0x2345},
        {64, "WUK DMX", 512, 0, 0, 0x12345, 0x2345},
        {128, "YOX DMX", 512, 6, 6, 0x12345, 7},
        {256, "YOX SDI", 1536, 6, 6, 0x12345, 7},
        {1024, "rKavel Plinmar", 16, 0x2345, 0, 0, 0x2345},
        {0x800, "Unknown", 512, 0, 0, 0, 0x2345},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        const UniverseAddress address{r.kind, 0x12345, 6};
        EXPECT_EQ(UniverseKind::protocolName(r.kind), QString::fromLatin1(r.name));
        EXPECT_EQ(address.channelCapacity(), r.capacity);
        EXPECT_EQ(address.universeNumber(), r.universeNumber);
        EXPECT_EQ(address.significantPort(), r.port);
        EXPECT_EQ(address.remoteDeviceId(), r.remoteDevice);
        EXPECT_EQ(Universe(0, address).displayNumber(), r.displayNumber);
    }
    EXPECT_EQ((UniverseAddress{512, 0, 0}.channelCapacity()), 64);
    EXPECT_EQ(artNetUniverseLabel(17), QStringLiteral("0/1/1 (17)"));
    EXPECT_EQ(artNetUniverseLabel(0x10000 | 0x7FFF), QStringLiteral("127/15/15 (32767)"));
}

TEST(Universe, DefaultsOfEachWayOfMakingOne)
{
    const Universe blank;
    EXPECT_EQ(blank.kind(), UniverseKind::None);
    EXPECT_EQ(blank.controllerId(), -1);
    EXPECT_TRUE(blank.patch().empty() && blank.xevPatch().empty() && blank.unicastAddresses().empty());

    const Universe artNet(3, {UniverseKind::ArtNet, 17, 0});
    EXPECT_EQ(artNet.controllerId(), 3);
    EXPECT_EQ(artNet.option(), 0);
    EXPECT_EQ(artNet.transmissionMode(), Universe::kModeAutomatic);

    const Universe sacn(3, {UniverseKind::Sacn, 0, 0});
    EXPECT_EQ(sacn.option(), 100);
    EXPECT_EQ(sacn.sacnMode(), Universe::kModeMulticast);
    EXPECT_EQ(sacn.transmissionMode(), Universe::kModeMulticast);
    EXPECT_TRUE(std::ranges::all_of(sacn.channelPriorities(), [](quint8 v) { return v == 255; }));

    auto made = Archive::makeObject(Universe::kTypeCode);
    ASSERT_NE(dynamic_cast<Universe *>(made.get()), nullptr);
    EXPECT_EQ(static_cast<Universe &>(*made).kind(), UniverseKind::None);
}

TEST(Universe, SettersActOnlyWhereTheKindUsesThem)
{
    Universe dmx(0, {UniverseKind::Dmx, 2, 0});
    const Universe before = dmx;
    dmx.setSacnPriority(7);
    dmx.setChannelPriority(0, 7);
    Universe::ChannelValues zeros{};
    dmx.setChannelPriorities(zeros);
    dmx.setTransmissionMode(Universe::kModeUnicast);
    dmx.setYoxOutputKind(UniverseKind::YoxSdi);
    expectSameUniverse(dmx, before);
    EXPECT_EQ(dmx.transmissionMode(), 0);

    Universe sacn(0, {UniverseKind::Sacn, 0, 0});
    sacn.setChannelPriority(511, 9);
    sacn.setChannelPriority(512, 9); // past the end: nothing
    sacn.setChannelPriority(-1, 9);
    EXPECT_EQ(sacn.channelPriorities()[511], 9);
    EXPECT_EQ(std::ranges::count(sacn.channelPriorities(), 9), 1);
    sacn.setTransmissionMode(Universe::kModeUnicast);
    EXPECT_EQ(sacn.sacnMode(), Universe::kModeUnicast);
    EXPECT_EQ(sacn.option(), 100);

    Universe artNet(0, {UniverseKind::ArtNet, 0, 0});
    artNet.setTransmissionMode(Universe::kModeBroadcast);
    EXPECT_EQ(artNet.option(), Universe::kModeBroadcast);
    artNet.setSacnPriority(50);
    EXPECT_EQ(artNet.option(), Universe::kModeBroadcast);

    Universe yox(0, {UniverseKind::YoxDmx, 0x12345, 3});
    yox.setYoxOutputKind(UniverseKind::YoxSdi);
    EXPECT_EQ(yox.address().kind, UniverseKind::YoxSdi);
    EXPECT_EQ(yox.address().number, 0x12345u);
    EXPECT_EQ(yox.address().port, 3);
    yox.setYoxOutputKind(UniverseKind::Dmx);
    EXPECT_EQ(yox.kind(), UniverseKind::YoxSdi);
    yox.setYoxOutputKind(UniverseKind::YoxDmx);
    EXPECT_EQ(yox.kind(), UniverseKind::YoxDmx);
}

TEST(Universe, PatchSetsKeepTheirOwnOrders)
{
    Universe universe(0, {UniverseKind::Dmx, 0, 0});
    EXPECT_TRUE(universe.addPatchRecord({2, 5, 10, 1}).second);
    EXPECT_TRUE(universe.addPatchRecord({2, 1, 20, 1}).second);
    EXPECT_TRUE(universe.addPatchRecord({2, 5, 10, 2}).second); // count counts for fixture patch
    EXPECT_FALSE(universe.addPatchRecord({2, 5, 10, 1}).second);
    EXPECT_TRUE(universe.addPatchRecord({1, 9, 500, 1}).second);
    const std::vector<PatchRecord> expected{{1, 9, 500, 1}, {2, 5, 10, 1}, {2, 5, 10, 2}, {2, 1, 20, 1}};
    EXPECT_TRUE(std::ranges::equal(universe.patch(), expected));
    universe.removePatchRecord({2, 5, 10, 2});
    universe.removePatchRecord({99, 0, 0, 1}); // absent: nothing
    EXPECT_EQ(universe.patch().size(), 3u);

    EXPECT_TRUE(universe.addXevPatchRecord({4, 0, 10, 1}).second);
    const auto again = universe.addXevPatchRecord({4, 0, 10, 8}); // differs only in count: the same
    EXPECT_FALSE(again.second);
    EXPECT_EQ(again.first->channelCount, 1);
    EXPECT_TRUE(universe.addXevPatchRecord({4, 0x80000000, 10, 1}).second); // negative patch point
    EXPECT_EQ(universe.xevPatch().begin()->patchPoint, 0x80000000u);
    universe.removeXevPatchRecord({4, 0, 10, 77});
    EXPECT_EQ(universe.xevPatch().size(), 1u);

    EXPECT_EQ(PatchRecord{}, (PatchRecord{0xFFFFFFFF, 256, 0, 1}));
    EXPECT_EQ(XevPatchRecord{}, (XevPatchRecord{0xFFFFFFFF, 256, 0, 1}));
}

TEST(Universe, CloneIsDeep)
{
    const Universe original = fullUniverse(UniverseKind::Sacn, 4, 0);
    auto copy = original.clone();
    auto &typed = static_cast<Universe &>(*copy);
    expectSameUniverse(typed, original);
    typed.addPatchRecord({77, 0, 0, 1});
    typed.setChannelPriority(0, 1);
    EXPECT_EQ(original.patch().size(), 2u);
    EXPECT_EQ(original.channelPriorities()[0], 0);
}

TEST(Universe, EveryKindRoundTripsBinaryAndText)
{
    const UniverseAddress addresses[] = {
        {1, 3, 0},       {2, 4, 0},      {4, 0x7FFF, 0}, {8, 0x10002, 5},  {16, 63999, 0},    {32, 1, 0},
        {64, 0x10003, 0}, {128, 9, 3},   {256, 0xFFFFFFF0, 7}, {512, 0x20001, 0}, {1024, 2, 0}, {0x2000, 5, 0},
        {0xFFFF, 0, 0},
    };
    QTemporaryDir folder;
    for (const UniverseAddress &address : addresses) {
        SCOPED_TRACE(address.kind);
        const Universe universe = fullUniverse(address.kind, address.number, address.port);
        const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(universe));
        ASSERT_NE(dynamic_cast<Universe *>(binary.get()), nullptr);
        expectSameUniverse(static_cast<Universe &>(*binary), universe);

        const QString path = folder.filePath(QStringLiteral("universe%1.txt").arg(address.kind));
        ArchiveRoundTrip::storeText(universe, path);
        const auto text = ArchiveRoundTrip::restoreText(path);
        ASSERT_NE(dynamic_cast<Universe *>(text.get()), nullptr);
        expectSameUniverse(static_cast<Universe &>(*text), universe);
    }
}

// The current form, built field by field, is exactly what save writes.
TEST(Universe, SaveWritesTheCurrentFormInOrder)
{
    const auto bytesOf = [](const std::function<void(OutStream &)> &content) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream stream(ArchiveRoundTrip::kMemoryVersion);
        stream.setDevice(&buffer);
        stream.beginElement(Universe::kTypeCode, true);
        content(stream);
        stream.endElement(Universe::kTypeCode);
        stream.setDevice(nullptr);
        return bytes;
    };
    const auto sets = [](OutStream &s) {
        s.beginElement(StreamCode::Set, true);
        s << quint32(2) << quint32(0x0A000001) << quint32(0x0A000002);
        s.endElement(StreamCode::Set);
        s.beginElement(StreamCode::Set, true);
        s << quint32(2);
        for (const PatchRecord &r : {PatchRecord{3, 0, 0, 9}, PatchRecord{40, 2, 100, 3}}) {
            s.beginElement(PatchRecord::kRecordTag, true);
            s << r.target << r.patchPoint << r.firstChannel << r.channelCount;
            s.endElement(PatchRecord::kRecordTag);
        }
        s.endElement(StreamCode::Set);
        s.beginElement(StreamCode::Set, true);
        s << quint32(2);
        for (const XevPatchRecord &r : {XevPatchRecord{5, 0xFFFFFFFF, 10, 2}, XevPatchRecord{5, 1, 10, 2}}) {
            s.beginElement(XevPatchRecord::kRecordTag, true);
            s << r.target << r.patchPoint << r.firstChannel << r.channelCount;
            s.endElement(XevPatchRecord::kRecordTag);
        }
        s.endElement(StreamCode::Set);
    };
    const auto address = [](OutStream &s, quint32 kind, auto number, std::optional<quint16> port) {
        s.beginElement(UniverseAddress::kRecordTag, true);
        s << kind << number;
        if (port)
            s << *port;
        s.endElement(UniverseAddress::kRecordTag);
    };

    EXPECT_EQ(ArchiveRoundTrip::store(fullUniverse(UniverseKind::Sacn, 0x10004, 0)), bytesOf([&](OutStream &s) {
                  s << quint32(7);
                  address(s, 16, quint16(4), std::nullopt);
                  s << quint8(150);
                  s.beginElement(StreamCode::Array, true);
                  s << quint32(512);
                  for (quint8 v : rampPriorities())
                      s << v;
                  s.endElement(StreamCode::Array);
                  s << quint8(Universe::kModeUnicast);
                  sets(s);
              }));
    EXPECT_EQ(ArchiveRoundTrip::store(fullUniverse(UniverseKind::ArtNet, 17, 0)), bytesOf([&](OutStream &s) {
                  s << quint32(7);
                  address(s, 4, quint16(17), std::nullopt);
                  s << quint8(Universe::kModeUnicast);
                  sets(s);
              }));
    EXPECT_EQ(ArchiveRoundTrip::store(fullUniverse(UniverseKind::YoxSdi, 0x12345, 2)), bytesOf([&](OutStream &s) {
                  s << quint32(7);
                  address(s, 256, quint32(0x12345), quint16(2));
                  sets(s);
              }));
    EXPECT_EQ(ArchiveRoundTrip::store(fullUniverse(UniverseKind::Dali, 0x12345, 2)), bytesOf([&](OutStream &s) {
                  s << quint32(7);
                  address(s, 512, quint32(0x12345), std::nullopt);
                  sets(s);
              }));
}

namespace {

// Pieces of an old stored form; a row leaves out what its version lacks.
struct OldForm
{
    quint16 kind = UniverseKind::Sacn;
    std::function<void(OutStream &)> option;     // rows 7 and 8
    bool priorities = false;                    // row 9, priorities 1, 2, 3, ...
    bool sacnMode = false;                      // row 11, mode 2
    bool unicast = false;                       // row 12, one address
    bool patch = false;                         // row 13, one record
    bool xev = false;                           // row 14, one record with target 10
    bool trailingWord = false;                  // row 15
};

void writeOld(OutStream &s, const OldForm &form)
{
    s << quint32(5);
    s.beginElement(UniverseAddress::kRecordTag, true);
    s << quint32(form.kind) << quint16(3);
    s.endElement(UniverseAddress::kRecordTag);
    if (form.option)
        form.option(s);
    if (form.priorities) {
        s.beginElement(StreamCode::Array, true);
        s << quint32(512);
        for (int i = 0; i < 512; ++i)
            s << quint8(i % 200 + 1);
        s.endElement(StreamCode::Array);
    }
    if (form.sacnMode)
        s << quint8(Universe::kModeUnicast);
    if (form.unicast) {
        s.beginElement(StreamCode::Set, true);
        s << quint32(1) << quint32(0xC0A80001);
        s.endElement(StreamCode::Set);
    }
    const auto records = [&s](int tag, quint32 target) {
        s.beginElement(StreamCode::Set, true);
        s << quint32(1);
        s.beginElement(tag, true);
        s << target << quint32(2) << quint16(4) << quint16(6);
        s.endElement(tag);
        s.endElement(StreamCode::Set);
    };
    if (form.patch)
        records(PatchRecord::kRecordTag, 10);
    if (form.xev)
        records(XevPatchRecord::kRecordTag, 10);
    if (form.trailingWord)
        s << quint32(0xDEADBEEF);
}

const auto sacnOption = [](OutStream &s) { s << quint8(120); };

} // namespace

TEST(Universe, OldFormsAtEveryVersionGate)
{
    const struct
    {
        const char *name;
        quint16 version;
        OldForm form;
        quint8 option;
        int firstPriority; // channel 1 after the load
        quint8 sacnMode;
        size_t unicast;
        size_t patch;
        int xevTarget; // -1: no XEV record
    } rows[] = {
        {"sACN 24: no priorities", 24, {16, sacnOption}, 120, 255, 3, 0, 0, -1},
        {"sACN 25: priorities read, all 255", 25, {16, sacnOption, true}, 120, 255, 3, 0, 0, -1},
        {"sACN 27: still all 255", 27, {16, sacnOption, true}, 120, 255, 3, 0, 0, -1},
        {"sACN 28: priorities kept", 28, {16, sacnOption, true}, 120, 1, 3, 0, 0, -1},
        {"61: no XEV patch", 61, {16, sacnOption, true}, 120, 1, 3, 0, 0, -1},
        {"62: XEV targets one high", 62, {16, sacnOption, true, false, false, false, true}, 120, 1, 3, 0, 0, 9},
        {"71: XEV targets one high", 71, {16, sacnOption, true, false, false, false, true}, 120, 1, 3, 0, 0, 9},
        {"72: XEV targets kept", 72, {16, sacnOption, true, false, false, false, true}, 120, 1, 3, 0, 0, 10},
        {"Art-Net 250 bool true", 250, {4, [](OutStream &s) { s << true; }, false, false, false, false, true},
         1, 255, 3, 0, 0, 10},
        {"Art-Net 250 bool false", 250, {4, [](OutStream &s) { s << false; }, false, false, false, false, true},
         0, 255, 3, 0, 0, 10},
        {"Art-Net 251 mode byte and unicast", 251,
         {4, [](OutStream &s) { s << quint8(2); }, false, false, true, false, true}, 2, 255, 3, 1, 0, 10},
        {"sACN 253: no mode", 253, {16, sacnOption, true, false, true, false, true}, 120, 1, 3, 1, 0, 10},
        {"sACN 254: mode stored", 254, {16, sacnOption, true, true, true, false, true}, 120, 1, 2, 1, 0, 10},
        {"361: no patch", 361, {16, sacnOption, true, true, true, false, true}, 120, 1, 2, 1, 0, 10},
        {"362: patch", 362, {16, sacnOption, true, true, true, true, true}, 120, 1, 2, 1, 1, 10},
        {"699: no trailing word", 699, {16, sacnOption, true, true, true, true, true}, 120, 1, 2, 1, 1, 10},
        {"700: trailing word", 700, {16, sacnOption, true, true, true, true, true, true}, 120, 1, 2, 1, 1, 10},
        {"704: trailing word", 704, {1, {}, false, false, true, true, true, true}, 0, 255, 3, 1, 1, 10},
        {"705: no trailing word", 705, {1, {}, false, false, true, true, true}, 0, 255, 3, 1, 1, 10},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        const auto universe = OldVersionStream::loadAs<Universe>(r.version, [&](OutStream &s) { writeOld(s, r.form); });
        ASSERT_TRUE(universe);
        EXPECT_EQ(universe->controllerId(), 5);
        EXPECT_EQ(universe->address().number, 3u);
        EXPECT_EQ(universe->option(), r.option);
        EXPECT_EQ(universe->channelPriorities()[0], r.firstPriority);
        if (r.firstPriority == 255)
            EXPECT_TRUE(std::ranges::all_of(universe->channelPriorities(), [](quint8 v) { return v == 255; }));
        else
            EXPECT_EQ(universe->channelPriorities()[511], 511 % 200 + 1);
        EXPECT_EQ(universe->sacnMode(), r.sacnMode);
        EXPECT_EQ(universe->unicastAddresses().size(), r.unicast);
        EXPECT_EQ(universe->patch().size(), r.patch);
        if (r.xevTarget < 0) {
            EXPECT_TRUE(universe->xevPatch().empty());
        } else {
            ASSERT_EQ(universe->xevPatch().size(), 1u);
            EXPECT_EQ(universe->xevPatch().begin()->target, quint32(r.xevTarget));
        }
    }
}

TEST(Universe, RepeatedStoredRecordsCollapse)
{
    const auto universe = OldVersionStream::loadAs<Universe>(780, [](OutStream &s) {
        s << quint32(1);
        s.beginElement(UniverseAddress::kRecordTag, true);
        s << quint32(UniverseKind::Dmx) << quint16(0);
        s.endElement(UniverseAddress::kRecordTag);
        s.beginElement(StreamCode::Set, true);
        s << quint32(3) << quint32(9) << quint32(9) << quint32(1);
        s.endElement(StreamCode::Set);
        s.beginElement(StreamCode::Set, true);
        s << quint32(0);
        s.endElement(StreamCode::Set);
        s.beginElement(StreamCode::Set, true);
        s << quint32(2);
        for (quint16 count : {quint16(1), quint16(5)}) {
            s.beginElement(XevPatchRecord::kRecordTag, true);
            s << quint32(1) << quint32(0) << quint16(0) << count;
            s.endElement(XevPatchRecord::kRecordTag);
        }
        s.endElement(StreamCode::Set);
    });
    EXPECT_EQ(universe->unicastAddresses(), (Universe::UnicastSet{1, 9}));
    EXPECT_EQ(universe->xevPatch().size(), 1u);
}

TEST(Universe, HostileStreamsFailTheLoad)
{
    const auto bytesOf = [](const std::function<void(OutStream &)> &content) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream stream(ArchiveRoundTrip::kMemoryVersion);
        stream.setDevice(&buffer);
        stream.beginElement(Universe::kTypeCode, true);
        content(stream);
        stream.endElement(Universe::kTypeCode);
        stream.setDevice(nullptr);
        return bytes;
    };
    const auto sacnHead = [](OutStream &s) {
        s << quint32(0);
        s.beginElement(UniverseAddress::kRecordTag, true);
        s << quint32(UniverseKind::Sacn) << quint16(0);
        s.endElement(UniverseAddress::kRecordTag);
        s << quint8(100);
    };
    const QByteArray whole = ArchiveRoundTrip::store(fullUniverse(UniverseKind::Sacn, 1, 0));
    const struct
    {
        const char *name;
        QByteArray bytes;
    } rows[] = {
        {"513 channel priorities", bytesOf([&](OutStream &s) {
             sacnHead(s);
             s.beginElement(StreamCode::Array, true);
             s << quint32(513);
             for (int i = 0; i < 513; ++i)
                 s << quint8(1);
             s.endElement(StreamCode::Array);
         })},
        {"2^32-1 channel priorities", bytesOf([&](OutStream &s) {
             sacnHead(s);
             s.beginElement(StreamCode::Array, true);
             s << quint32(0xFFFFFFFF);
         })},
        {"2^32-1 unicast addresses", bytesOf([](OutStream &s) {
             s << quint32(0);
             s.beginElement(UniverseAddress::kRecordTag, true);
             s << quint32(UniverseKind::ArtNet) << quint16(0);
             s.endElement(UniverseAddress::kRecordTag);
             s << quint8(0);
             s.beginElement(StreamCode::Set, true);
             s << quint32(0xFFFFFFFF) << quint32(1);
         })},
        {"patch count past the end", bytesOf([](OutStream &s) {
             s << quint32(0);
             s.beginElement(UniverseAddress::kRecordTag, true);
             s << quint32(UniverseKind::Dmx) << quint16(0);
             s.endElement(UniverseAddress::kRecordTag);
             s.beginElement(StreamCode::Set, true);
             s << quint32(0);
             s.endElement(StreamCode::Set);
             s.beginElement(StreamCode::Set, true);
             s << quint32(1000);
         })},
        {"truncated", whole.left(whole.size() / 2)},
        {"empty", QByteArray()},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_THROW(
            {
                QBuffer buffer;
                buffer.setData(r.bytes);
                buffer.open(QIODevice::ReadOnly);
                BinaryInStream stream;
                stream.setDevice(&buffer);
                ArchiveRoundTrip::readObject(stream);
            },
            std::runtime_error);
    }
}

namespace {

// A database with the arrays a universe refers to.
class UniverseReferences : public ::testing::Test
{
protected:
    UniverseReferences()
    {
        using Archive::ArrayInfo;
        static const std::array<ArrayInfo, 4> table{{
            {DaliInterface::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("dali"), 16},
            {RemoteDevice::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("remote"), 16},
            {KinetPowerSupply::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("kinet"), 16},
            {Archive::kNoArray, 0, QString(), 0},
        }};
        m_db = Archive::createDatabase(Archive::FormatInfo(), table);
        Archive::Transaction transaction(m_db);
        auto dali = Archive::ObjectPtr<DaliInterface>::make();
        dali->setUserObjectId(UserObjectId(0x00070042, QStringLiteral("Hall")));
        Archive::ObjectId id = 4;
        Archive::createObject(DaliInterface::kArrayId, id, dali, m_db);
        auto device = Archive::ObjectPtr<RemoteDevice>::make(RDKey{109, 12});
        id = 2;
        Archive::createObject(RemoteDevice::kArrayId, id, device, m_db);
        auto supply = Archive::ObjectPtr<KinetPowerSupply>::make();
        supply->setNumber(33);
        id = 6;
        Archive::createObject(KinetPowerSupply::kArrayId, id, supply, m_db);
        transaction.commit();
    }
    ~UniverseReferences() override { Archive::closeDatabase(m_db); }

    Archive::DatabaseId m_db = Archive::kNoDatabase;
};

} // namespace

TEST_F(UniverseReferences, ResolvedWhenPresentStoredNumberWhenMissing)
{
    const struct
    {
        const char *name;
        UniverseAddress address;
        quint32 sortCode;
        quint16 displayNumber;
        quint16 universeNumber;
    } rows[] = {
        {"DALI present", {512, 4, 0}, 0x00070042, 0x42, 0x42},
        {"DALI missing", {512, 9, 0}, 9, 9, 9},
        {"KiNET present", {8, 6, 3}, (33u << 16) | 3, 4, 3},
        {"KiNET missing", {8, 9, 3}, (9u << 16) | 3, 4, 3},
        {"WUK present", {64, 2, 0}, (109u << 8) | 12, 2, 0},
        {"WUK missing", {64, 0x10009, 0}, 9, 9, 0},
        {"YOX DMX present", {128, 2, 5}, (109u << 24) | (12u << 16) | 5, 6, 5},
        {"YOX SDI missing", {256, 9, 5}, (9u << 16) | 5, 6, 5},
        {"DMX", {1, 0x10002, 0}, 2, 3, 2},
        {"DALI named by an id past the array", {512, 0xFFFFFFFF, 0}, 0xFFFFFFFF, 0xFFFF, 0xFFFF},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        const Universe universe(0, r.address);
        EXPECT_EQ(universe.sortCode(m_db), r.sortCode);
        EXPECT_EQ(universe.displayNumber(m_db), r.displayNumber);
        EXPECT_EQ(universe.address().universeNumber(m_db), r.universeNumber);
    }
}

TEST(RdmUniverseKey, DescriptionStreamAndRdmSupport)
{
    const struct
    {
        Rdm::UniverseKey key;
        const char *text;
        bool rdm;
    } rows[] = {
        {{}, "unknown universe", false},
        {{1, 0}, "DMX output 1", true},
        {{4, 17}, "Art-Net universe 17", true},
        {{128, 109u | (0xAAu << 8) | (3u << 16) | (1u << 24)}, "YOX 20 number 3, output 2", true},
        {{128, 0xFFFFFF00u}, "YOX 0 number 255, output 256", true},
        {{16, 4}, "unknown universe", false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(Rdm::describeUniverseKey(r.key), QString::fromLatin1(r.text));
        EXPECT_EQ(r.key.supportsRdm(), r.rdm);
    }
    EXPECT_LE(Rdm::describeUniverseKey({1, 0x7FFFFFFF}).size(), 35);

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << Rdm::UniverseKey{4, 0x01020304};
    }
    EXPECT_EQ(bytes, QByteArray::fromHex("000401020304"));
    QDataStream in(bytes);
    Rdm::UniverseKey read;
    in >> read;
    EXPECT_EQ(read, (Rdm::UniverseKey{4, 0x01020304}));
    QDataStream shortStream(bytes.left(3));
    Rdm::UniverseKey untouched;
    shortStream >> untouched;
    EXPECT_EQ(untouched, Rdm::UniverseKey{});
    EXPECT_EQ(QMetaType::fromName("Rdm::UniverseKey"), QMetaType::fromType<Rdm::UniverseKey>());
}
