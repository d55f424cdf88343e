#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include "components/lx_engine/programming/Trigger.h"
#include "components/lx_engine/programming/TriggerKinds.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Kind = TriggerData::Kind;

std::unique_ptr<Trigger> asTrigger(std::unique_ptr<Archive::ObjectBase> object)
{
    auto *typed = dynamic_cast<Trigger *>(object.get());
    EXPECT_NE(typed, nullptr);
    if (!typed)
        return nullptr;
    object.release();
    return std::unique_ptr<Trigger>(typed);
}

void expectSameTrigger(const Trigger &a, const Trigger &b)
{
    EXPECT_EQ(a.userId(), b.userId());
    EXPECT_EQ(a.description(), b.description());
    EXPECT_EQ(a.group(), b.group());
    EXPECT_EQ(a.absorbed(), b.absorbed());
    EXPECT_EQ(a.included(), b.included());
    EXPECT_EQ(a.enabled(), b.enabled());
    EXPECT_EQ(a.rateLimit(), b.rateLimit());
    EXPECT_EQ(a.conditionNumbers(), b.conditionNumbers());
    EXPECT_EQ(a.actionNumbers(), b.actionNumbers());
    EXPECT_TRUE(a.data() == b.data()) << "kind " << a.data().type();
}

SerialString someString()
{
    SerialString data;
    data.setBytes(QByteArray("GO\x01", 3));
    TriggerWildcard wildcard;
    wildcard.kind = 2;
    wildcard.position = 1;
    wildcard.length = 65535;
    wildcard.range = 99;
    wildcard.variableIndex = 3;
    data.setWildcards({wildcard});
    return data;
}

RDKey someSource()
{
    return RDKey{107, 4};
}

// A record of `kind` whose parameter block holds exactly what the kind
// stores, so that a round trip must give it back unchanged.
TriggerData filledData(qint32 kind)
{
    TriggerData data;
    data.setType(kind);
    data.setController(12);
    data.setTestConditionsOn(-4);
    switch (kind) {
    case Kind::TimelineStarted:
    case Kind::TimelineEnded:
    case Kind::TimelineFlag:
    case Kind::TimelineReleased:
        data.setParameter(0, 17);
        data.setParameter(1, 3);
        data.setParameter(2, -1);
        data.setParameterByte(3, 0, 1);
        break;
    case Kind::RealTime: {
        DateTimeMask mask;
        mask.setTime(10, 30, 0);
        mask.setWeekdaysOnly();
        data.setDateTimeMask(mask);
        break;
    }
    case Kind::Astronomical:
    case Kind::Lunar:
        data.setParameter(0, 4);
        data.setParameterLow(1, quint16(-90));
        break;
    case Kind::DigitalInput:
    case Kind::ButtonEvent:
        data.setSource(someSource());
        data.setParameter(0, 0xFF);
        data.setParameter(1, 3);
        break;
    case Kind::AnalogInput:
        data.setSource(someSource());
        data.setParameter(0, 0x00C810FF);
        data.setParameter(1, 1);
        break;
    case Kind::SerialInput:
        data.setSource(RDKey{100, 2});
        data.setParameter(0, 2);
        data.setDataString(someString());
        break;
    case Kind::EthernetInput:
        data.setParameter(0, 1);
        data.setDataString(someString());
        data.setParameterLow(1, 0xFFFF);
        break;
    case Kind::DmxInput:
        data.setSource(someSource());
        data.setParameter(0, qint32(0xF0100200u));
        data.setParameter(1, 1);
        data.setParameter(2, 3);
        break;
    case Kind::MidiInput: {
        data.setSource(someSource());
        MidiMessage note;
        note.setKind(1);
        note.setChannel(4);
        const quint8 bytes[] = {60, 0xA0};
        note.setData(2, bytes);
        MidiMessage sysex;
        sysex.setKind(MidiMessage::kSystemKind);
        data.setMidiMessages({note, sysex});
        break;
    }
    case Kind::AudioInput:
        data.setSource(someSource());
        data.setParameter(0, qint32(0x20010203u));
        data.setParameter(1, 0xE0);
        data.setParameter(2, 1);
        break;
    case Kind::DaliInput:
        data.setController(TriggerData::kInterfaceOwner);
        data.setParameter(0, 6);
        data.setParameter(1, qint32(0x00410003u)); // message kind 3, send-to 0x41
        data.setParameter(2, 0x6410);
        break;
    case Kind::DaliBusPower:
        data.setController(TriggerData::kInterfaceOwner);
        data.setParameter(0, 2);
        data.setParameter(1, 1);
        break;
    case Kind::DaliBallastErrors:
        data.setController(TriggerData::kInterfaceOwner);
        data.setParameter(0, 0xFFFF);
        data.setParameter(1, qint32(0x01400085u)); // flag, mask 0x40, send-to 0x85
        break;
    case Kind::RemoteDeviceOnline:
    case Kind::RemoteDeviceOffline:
        data.setSource(someSource());
        break;
    case Kind::TouchButtonEvent:
        data.setDataString(someString());
        data.setParameter(0, 4);
        data.setSource(RDKey{116, 1});
        break;
    case Kind::TouchSliderMove:
    case Kind::TouchColourChange:
        data.setDataString(someString());
        data.setSource(RDKey{116, 1});
        break;
    case Kind::TouchPageChange:
        data.setDataString(someString());
        data.setParameter(0, 1);
        data.setSource(RDKey{116, 1});
        break;
    case Kind::TouchKeypadCode:
        data.setDataString(someString());
        data.setKeypadCode(QStringLiteral("1234"));
        data.setSource(RDKey{116, 1});
        break;
    case Kind::Temperature:
        data.setParameter(0, 1);
        data.setParameter(1, qint32(0x01F40064u));
        data.setParameter(2, 1);
        data.setSource(RDKey{117, 2});
        break;
    case Kind::TouchActivity:
        data.setParameter(0, 1);
        data.setSource(RDKey{118, 0});
        break;
    case Kind::SylvaranIndicator:
        data.setParameter(0, 0x4000);
        data.setParameter(1, 5);
        data.setParameter(2, 2);
        data.setParameter(3, 1);
        break;
    case Kind::SceneStarted:
    case Kind::SceneReleased:
        data.setParameter(0, 8);
        data.setParameter(1, 2);
        break;
    case Kind::IoModule: {
        IoMTriggerData payload;
        payload.typeNumber = 3;
        payload.instanceNumber = 41;
        payload.properties.insert(QStringLiteral("level"), QVariant(7));
        data.setIoModuleData(payload);
        break;
    }
    case Kind::LiveVideoSignal:
        data.setParameter(0, 2);
        break;
    case Kind::DmxInputState:
    case Kind::RemoteSiteConnectionState:
        data.setParameter(0, 1);
        break;
    case Kind::ControllerOnline:
    case Kind::ControllerOffline:
        data.setParameter(0, 70000);
        break;
    case Kind::DaliButtonEvent:
    case Kind::DaliOccupancyEvent:
    case Kind::DaliIlluminanceEvent:
        data.setParameter(0, 9);
        data.setDali2EventSource({0xDEADBEEF, 0x81, 0x02});
        data.setParameter(3, qint32(0x7FFE8001u));
        if (kind == Kind::DaliButtonEvent)
            data.setParameterHigh(3, 0); // only P4.lo is stored
        break;
    default:
        break;
    }
    return data;
}

Trigger filledTrigger(qint32 kind)
{
    Trigger trigger;
    trigger.setUserId(UserObjectId(5, QStringLiteral("Door")));
    trigger.setDescription(QStringLiteral("Opens the door"));
    trigger.setGroup(4);
    trigger.setAbsorbed(false);
    trigger.setIncluded(false);
    trigger.setEnabled(true);
    trigger.setRateLimit(20);
    trigger.setConditionNumbers({3, 1});
    trigger.setActionNumbers({7});
    trigger.setData(filledData(kind));
    return trigger;
}

} // namespace

// ---- Fields and operations ------------------------------------------------------------

TEST(Trigger, Defaults)
{
    const Trigger trigger;
    EXPECT_EQ(trigger.typeId(), 107);
    EXPECT_EQ(trigger.group(), -1);
    EXPECT_TRUE(trigger.absorbed());
    EXPECT_TRUE(trigger.included());
    EXPECT_TRUE(trigger.enabled());
    EXPECT_EQ(trigger.rateLimit(), -1);
    const TriggerData &data = trigger.data();
    EXPECT_EQ(data.type(), 43);
    EXPECT_EQ(data.controller(), -2);
    EXPECT_EQ(data.testConditionsOn(), -6);
    EXPECT_EQ(data.source().type, 0xFF);
    EXPECT_EQ(data.source().number, 0);
    EXPECT_EQ(data.ioModuleData(), nullptr);
    for (int i = 0; i < TriggerData::kParameterCount; ++i)
        EXPECT_EQ(data.parameter(i), 0);
}

TEST(Trigger, DescriptionIsOneLine)
{
    Trigger trigger;
    trigger.setDescription(QStringLiteral("first\nsecond\n"));
    EXPECT_EQ(trigger.description(), QStringLiteral("first second "));
}

TEST(Trigger, ListPositions)
{
    Trigger trigger;
    trigger.setActionNumbers({3, 5});
    EXPECT_EQ(trigger.insertActionNumber(7, -1), 2);
    EXPECT_EQ(trigger.actionNumbers(), (std::vector<qint32>{3, 5, 7}));

    trigger.setActionNumbers({3, 5});
    EXPECT_EQ(trigger.insertActionNumber(7, 0), 0);
    EXPECT_EQ(trigger.actionNumbers(), (std::vector<qint32>{7, 3, 5}));

    trigger.setActionNumbers({3, 5});
    EXPECT_EQ(trigger.insertActionNumber(7, 9), 2);
    EXPECT_EQ(trigger.insertActionNumber(8, 3), 3); // exactly at the end
    EXPECT_EQ(trigger.actionNumbers(), (std::vector<qint32>{3, 5, 7, 8}));

    // First of two equal entries; absent numbers answer -1 and change nothing.
    trigger.setActionNumbers({4, 9, 4});
    EXPECT_EQ(trigger.actionPosition(4), 0);
    EXPECT_EQ(trigger.actionPosition(2), -1);
    EXPECT_EQ(trigger.removeActionNumber(2), -1);
    EXPECT_EQ(trigger.actionNumbers(), (std::vector<qint32>{4, 9, 4}));

    // Delete and undo: the reported position puts the entry back in place.
    trigger.setConditionNumbers({10, 11, 12});
    const qint32 position = trigger.removeConditionNumber(11);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(trigger.conditionNumbers(), (std::vector<qint32>{10, 12}));
    EXPECT_EQ(trigger.insertConditionNumber(11, position), 1);
    EXPECT_EQ(trigger.conditionNumbers(), (std::vector<qint32>{10, 11, 12}));
    EXPECT_EQ(trigger.conditionPosition(12), 2);
}

TEST(Trigger, FullListRefusesInsert)
{
    // A list longer than a stored list may be could be saved but never loaded
    // again: the insert that would pass the limit is refused.
    Trigger trigger;
    trigger.setConditionNumbers(std::vector<qint32>(Trigger::kMaxListLength, 1));
    try {
        trigger.insertConditionNumber(2, 0);
        FAIL() << "no length error";
    } catch (const std::length_error &error) {
        EXPECT_STREQ(error.what(), "list too long");
    }
    EXPECT_EQ(trigger.conditionNumbers().size(), Trigger::kMaxListLength);
    EXPECT_EQ(trigger.conditionNumbers().front(), 1);
    EXPECT_THROW(trigger.setActionNumbers(std::vector<qint32>(Trigger::kMaxListLength + 1, 1)), std::length_error);
}

TEST(TriggerData, SetTypeKeepsPayloadOnlyWhileIoModule)
{
    TriggerData data;
    data.setParameter(0, 77);
    data.setType(Kind::IoModule);
    ASSERT_NE(data.ioModuleData(), nullptr);
    EXPECT_EQ(data.ioModuleInstance(), -1);
    EXPECT_EQ(data.ioModuleTypeIndex(), 0xFFFF);
    EXPECT_EQ(data.parameter(0), 77); // the block is left alone

    data.setIoModuleInstance(12);
    const auto payload = data.ioModuleData();
    data.setType(Kind::IoModule); // same kind: nothing happens
    EXPECT_EQ(data.ioModuleData(), payload);
    EXPECT_EQ(data.ioModuleInstance(), 12);

    data.setType(Kind::Soft);
    EXPECT_EQ(data.ioModuleData(), nullptr);
    EXPECT_EQ(data.ioModuleInstance(), -1);
    data.setIoModuleInstance(5); // no payload: nothing
    data.setIoModuleData(IoMTriggerData{});
    EXPECT_EQ(data.ioModuleData(), nullptr);
    // A payload handed out earlier is never changed under its holder.
    EXPECT_EQ(payload->instanceNumber, 12);
}

TEST(TriggerData, CopiesOwnTheirPayload)
{
    TriggerData source = filledData(Kind::IoModule);
    TriggerData target;
    target = source;
    ASSERT_NE(target.ioModuleData(), nullptr);
    EXPECT_NE(target.ioModuleData(), source.ioModuleData());
    EXPECT_TRUE(target == source);
    target.setIoModuleInstance(99);
    EXPECT_EQ(source.ioModuleInstance(), 41);
    EXPECT_FALSE(target == source);

    // Assigning a record without a payload releases the target's.
    target = TriggerData{};
    EXPECT_EQ(target.ioModuleData(), nullptr);

    const Trigger trigger = filledTrigger(Kind::IoModule);
    const auto copy = asTrigger(trigger.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    EXPECT_NE(copy->data().ioModuleData(), trigger.data().ioModuleData());
    expectSameTrigger(*copy, trigger);
}

TEST(TriggerData, KindAwareParameters)
{
    struct Case
    {
        qint32 kind;
        bool playbackGroup;
        bool daliInterface;
        int sendTo; // 0 none, 1 P2.hi, 2 P2.lo
    };
    const Case cases[] = {
        {Kind::TimelineStarted, true, false, 0}, {Kind::TimelineReleased, true, false, 0},
        {Kind::SceneStarted, true, false, 0},    {Kind::SceneReleased, true, false, 0},
        {Kind::DaliInput, false, true, 1},       {Kind::DaliBusPower, false, true, 0},
        {Kind::DaliBallastErrors, false, true, 2}, {Kind::DaliButtonEvent, false, true, 0},
        {Kind::DaliIlluminanceEvent, false, true, 0}, {Kind::RealTime, false, false, 0},
        {Kind::Unknown, false, false, 0},        {-3, false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        TriggerData data;
        data.setType(c.kind);
        data.setPlaybackGroup(6);
        data.setDaliInterface(9);
        data.setDaliSendTo(0x23);
        EXPECT_EQ(data.playbackGroup(), c.playbackGroup ? 6 : -1);
        EXPECT_EQ(data.parameter(1) & 0xFF, c.playbackGroup ? 6 : (c.sendTo == 2 ? 0x23 : 0));
        EXPECT_EQ(data.daliInterface(), c.daliInterface ? 9 : -1);
        EXPECT_EQ(data.parameter(0), c.daliInterface ? 9 : 0);
        EXPECT_EQ(data.daliSendTo(), c.sendTo == 0 ? 0xFFFF : 0x23);
        if (c.sendTo == 1) {
            EXPECT_EQ(data.parameterHigh(1), 0x23);
        }
    }

    // Kind 18 holds a 16-bit interface: both spellings of "none" answer -1.
    TriggerData ballast;
    ballast.setType(Kind::DaliBallastErrors);
    ballast.setParameter(0, 0xFFFF);
    EXPECT_EQ(ballast.daliInterface(), -1);
    ballast.setDaliInterface(-1);
    EXPECT_EQ(ballast.daliInterface(), -1);
}

TEST(TriggerData, Dali2EventSource)
{
    TriggerData data;
    data.setType(Kind::DaliOccupancyEvent);
    data.setDali2EventSource({0x01020304, 5, 6});
    EXPECT_EQ(data.parameter(1), 0x01020304);
    EXPECT_EQ(data.parameter(2), 0x0605);
    EXPECT_TRUE(dali2EventSourceEquals(data.dali2EventSource(), {0x01020304, 5, 6}));
    EXPECT_FALSE(dali2EventSourceEquals(data.dali2EventSource(), {0x01020304, 5, 7}));
    EXPECT_FALSE(dali2EventSourceEquals(data.dali2EventSource(), {0x01020305, 5, 6}));
    EXPECT_FALSE(dali2EventSourceEquals(data.dali2EventSource(), {0x01020304, 4, 6}));
}

// ---- Kind classes --------------------------------------------------------------------

TEST(TriggerKinds, Classes)
{
    const auto members = [](const std::function<bool(quint32)> &test) {
        std::vector<quint32> kinds;
        for (quint32 kind = 0; kind < 50; ++kind)
            if (test(kind))
                kinds.push_back(kind);
        EXPECT_FALSE(test(0xFFFFFFFFu));
        return kinds;
    };
    using List = std::vector<quint32>;
    EXPECT_EQ(members(isDaliTriggerKind), (List{16, 17, 18, 39, 40, 41}));
    EXPECT_EQ(members(isIoModuleTriggerKind), (List{33}));
    EXPECT_EQ(members(usesDataString), (List{11, 12, 22, 23, 24, 26}));
    EXPECT_EQ(members(isNetworkPrimaryKind), (List{6, 7, 8, 12, 30}));
    EXPECT_EQ(members(isTouchTriggerKind), (List{22, 23, 24, 25, 26, 27, 28}));
    const TriggerData data;
    EXPECT_EQ(members([&](quint32 kind) { return kindSupportsRateLimit(kind, data); }),
              (List{9, 10, 11, 12, 13, 23, 24}));
    EXPECT_FALSE(kindSupportsRateLimit(33, filledData(Kind::IoModule)));
}

TEST(TriggerKinds, RemoteSourceAndSharedParameters)
{
    EXPECT_FALSE(hasRemoteSource(9, RDKey{100, 0}));
    EXPECT_TRUE(hasRemoteSource(9, RDKey{7, 0}));
    EXPECT_TRUE(hasRemoteSource(14, RDKey{255, 0}));
    EXPECT_FALSE(hasRemoteSource(22, RDKey{255, 0}));
    EXPECT_FALSE(hasRemoteSource(28, RDKey{100, 1}));
    EXPECT_TRUE(hasRemoteSource(25, RDKey{116, 1}));
    EXPECT_TRUE(hasRemoteSource(15, RDKey{100, 0}));
    EXPECT_TRUE(hasRemoteSource(21, RDKey{255, 0}));
    EXPECT_FALSE(hasRemoteSource(0, RDKey{7, 0}));
    EXPECT_FALSE(hasRemoteSource(12, RDKey{7, 0}));

    EXPECT_TRUE(sharesTriggerParameters(2, 5));
    EXPECT_FALSE(sharesTriggerParameters(4, 31));
    EXPECT_TRUE(sharesTriggerParameters(12, 11));
    EXPECT_FALSE(sharesTriggerParameters(11, 13));
    EXPECT_TRUE(sharesTriggerParameters(32, 31));
    EXPECT_FALSE(sharesTriggerParameters(0, 0));
}

TEST(TriggerKinds, Texts)
{
    EXPECT_EQ(controllerText(0), QStringLiteral("Any controller"));
    EXPECT_EQ(controllerText(12), QStringLiteral("Controller 12"));
    EXPECT_EQ(controllerText(-4), QStringLiteral("Controller -4"));
    EXPECT_EQ(triggerKindName(0), QStringLiteral("Startup"));
    EXPECT_EQ(triggerKindName(42), QStringLiteral("RDM Poll Finished"));
    EXPECT_EQ(triggerKindName(43), QStringLiteral("Unknown"));
    EXPECT_EQ(triggerKindName(-1), QStringLiteral("Unknown"));
    const QString button = triggerKindName(21);
    EXPECT_TRUE(button.endsWith(QStringLiteral(" Button Event")));
    EXPECT_FALSE(button.contains(QStringLiteral("%1")));
}

// ---- Stored form ------------------------------------------------------------------------

TEST(TriggerStoredForm, EveryKindRoundTrips)
{
    QTemporaryDir folder;
    for (qint32 kind = 0; kind <= 44; ++kind) {
        SCOPED_TRACE(kind);
        const Trigger trigger = filledTrigger(kind);
        const auto binary = asTrigger(ArchiveRoundTrip::restore(ArchiveRoundTrip::store(trigger)));
        ASSERT_NE(binary, nullptr);
        expectSameTrigger(*binary, trigger);

        const QString path = folder.filePath(QStringLiteral("trigger%1.txt").arg(kind));
        ArchiveRoundTrip::storeText(trigger, path);
        std::unique_ptr<Trigger> text;
        try {
            text = asTrigger(ArchiveRoundTrip::restoreText(path));
        } catch (const std::runtime_error &error) {
            ADD_FAILURE() << "text form of kind " << kind << ": " << error.what();
            continue;
        }
        ASSERT_NE(text, nullptr);
        expectSameTrigger(*text, trigger);
    }
}

TEST(TriggerStoredForm, MessageKindsAndIndicatorTypesRoundTrip)
{
    // The DALI Input message kinds and the indicator types store different
    // amounts of P3 and P4.
    const std::vector<std::pair<qint32, std::function<void(TriggerData &)>>> cases = {
        {Kind::DaliInput, [](TriggerData &d) { d.setParameter(1, 0x00100000); d.setParameter(2, 0x0201); }},
        {Kind::DaliInput, [](TriggerData &d) { d.setParameter(1, 0x00100001); d.setParameter(2, 0xFF); }},
        {Kind::DaliInput, [](TriggerData &d) { d.setParameter(1, 0x00100004); d.setParameter(2, 0x03); }},
        {Kind::DaliInput, [](TriggerData &d) { d.setParameter(1, 0x00100005); d.setParameter(2, 0); }},
        {Kind::SylvaranIndicator, [](TriggerData &d) { d.setParameter(0, 0x4004); d.setParameter(1, 2); d.setParameter(2, 3); d.setParameter(3, 0); }},
        {Kind::SylvaranIndicator, [](TriggerData &d) { d.setParameter(0, 0x4006); d.setParameter(1, 0); d.setParameter(2, 0); d.setParameter(3, 0); }},
    };
    for (const auto &[kind, set] : cases) {
        Trigger trigger = filledTrigger(kind);
        set(trigger.data());
        SCOPED_TRACE(trigger.data().parameter(1));
        const auto loaded = asTrigger(ArchiveRoundTrip::restore(ArchiveRoundTrip::store(trigger)));
        ASSERT_NE(loaded, nullptr);
        expectSameTrigger(*loaded, trigger);
    }
}

TEST(TriggerStoredForm, GoldenBytes)
{
    Trigger trigger;
    trigger.setUserId(UserObjectId(5, QStringLiteral("T")));
    trigger.setDescription(QStringLiteral("D"));
    trigger.setGroup(2);
    trigger.setConditionNumbers({9});
    trigger.setRateLimit(3);
    trigger.data().setType(Kind::DaliBallastErrors);
    trigger.data().setController(-5);
    trigger.data().setParameter(0, 0xFFFF);
    trigger.data().setParameter(1, qint32(0x01400085u));
    const QByteArray expected = QByteArray::fromHex(
        "006b"                          // element Trigger
        "01b9" "00000005" "00000002" "0054" // element UserObjectId: 5, "T"
        "00000002" "0044"               // description "D"
        "00000002"                      // group
        "01" "01" "01"                  // absorbed, enabled, included
        "0007" "00000001" "00000009"    // conditions [9]
        "0007" "00000000"               // actions []
        "03"                            // rate limit
        "12" "fffffffb" "fffffffa"      // kind 18, controller -5, test on -6
        "ffff" "0085" "40" "01");       // P1, P2.lo, P2.b2, P2.b3
    EXPECT_EQ(ArchiveRoundTrip::store(trigger).toHex(), expected.toHex());

    // From version 444 on, P1 0xFFFF stays 0xFFFF.
    const auto loaded = asTrigger(ArchiveRoundTrip::restore(expected));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->data().parameter(0), 0xFFFF);
    EXPECT_EQ(loaded->data().daliSendTo(), 0x85);
}

namespace {

// What a trigger head of an older version holds; checked after loading.
constexpr qint32 kStoredController = 7;
constexpr qint32 kStoredTestOn = 9;

// Writes a whole trigger of `version` and `kind` with the common fields
// above and `parameters` after the event head.
void writeOldTrigger(LegacyStreamBuilder &old, qint8 kind, const std::function<void(LegacyStreamBuilder &)> &parameters,
                     qint8 legacyGroup = 3)
{
    const quint16 v = old.version();
    old.begin(Trigger::kTypeCode);
    if (v < 100)
        old << kind;
    if (v < 300)
        old << QStringLiteral("Name") << QStringLiteral("Text") << qint32(12);
    else
    {
        old.begin(441) << quint32(12) << QStringLiteral("Name");
        old.end(441) << QStringLiteral("Text");
    }
    if (v >= 772)
        old << qint32(3);
    else
        old << legacyGroup;
    old << false << true;
    if (v >= 150)
        old << (v >= 155 ? false : true); // included false either way
    old.begin(7) << quint32(2) << qint32(4) << qint32(5);
    old.end(7);
    old.begin(7) << quint32(1) << qint32(6);
    old.end(7);
    if (v >= 752)
        old << qint8(10);
    if (v >= 100)
        old << kind;
    old << kStoredController;
    if (v >= 140)
        old << kStoredTestOn;
    parameters(old);
    old.end(Trigger::kTypeCode);
}

void writeSource(LegacyStreamBuilder &old, quint8 type, quint8 number)
{
    old.with([&](OutStream &out) { RDKey{type, number}.write(out); });
}

std::unique_ptr<Trigger> loadOld(quint16 version, qint8 kind, const std::function<void(LegacyStreamBuilder &)> &parameters,
                                 qint8 legacyGroup = 3)
{
    LegacyStreamBuilder old(version);
    writeOldTrigger(old, kind, parameters, legacyGroup);
    return old.loadObjectAs<Trigger>();
}

} // namespace

TEST(TriggerStoredForm, OlderHeads)
{
    const quint16 versions[] = {99, 100, 139, 140, 149, 150, 154, 155, 299, 300, 751, 752, 771, 772, 780};
    for (const quint16 v : versions) {
        SCOPED_TRACE(v);
        const auto trigger = loadOld(v, qint8(Kind::Soft), [](LegacyStreamBuilder &) {});
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->data().type(), Kind::Soft);
        EXPECT_EQ(trigger->userId(), UserObjectId(12, QStringLiteral("Name")));
        EXPECT_EQ(trigger->description(), QStringLiteral("Text"));
        EXPECT_EQ(trigger->group(), 3);
        EXPECT_FALSE(trigger->absorbed());
        EXPECT_TRUE(trigger->enabled());
        EXPECT_EQ(trigger->included(), v < 150);
        EXPECT_EQ(trigger->conditionNumbers(), (std::vector<qint32>{4, 5}));
        EXPECT_EQ(trigger->actionNumbers(), (std::vector<qint32>{6}));
        EXPECT_EQ(trigger->rateLimit(), v >= 752 ? 10 : -1);
        EXPECT_EQ(trigger->data().controller(), kStoredController);
        EXPECT_EQ(trigger->data().testConditionsOn(), v >= 140 ? kStoredTestOn : -6);
    }

    // The single-byte group of older streams keeps only 1 to 6.
    const std::pair<qint8, qint32> groups[] = {{0, -1}, {1, 1}, {6, 6}, {7, -1}, {-1, -1}, {-100, -1}};
    for (const auto &[stored, expected] : groups) {
        SCOPED_TRACE(int(stored));
        const auto trigger = loadOld(771, qint8(Kind::Soft), [](LegacyStreamBuilder &) {}, stored);
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->group(), expected);
    }

    // Names of the bare form are put on one line.
    LegacyStreamBuilder old(299);
    old.begin(Trigger::kTypeCode) << QStringLiteral("a\nb") << QString() << qint32(1) << qint8(0) << true << true
                                  << true;
    old.begin(7) << quint32(0);
    old.end(7).begin(7) << quint32(0);
    old.end(7) << qint8(Kind::Startup) << qint32(-2) << qint32(-6);
    old.end(Trigger::kTypeCode);
    const auto bare = old.loadObjectAs<Trigger>();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->userId().name(), QStringLiteral("a b"));
}

TEST(TriggerStoredForm, OlderParameters)
{
    struct Case
    {
        const char *name;
        quint16 version;
        qint32 kind;
        std::function<void(LegacyStreamBuilder &)> write;
        std::function<void(const TriggerData &)> check;
    };
    const auto noSource = [](const TriggerData &d) { EXPECT_EQ(d.source(), (RDKey{255, 0})); };
    const auto touch = [&](quint16 v, qint32 kind) {
        return Case{"touch", v, kind,
                    [v, kind](LegacyStreamBuilder &o) {
                        o.with([](OutStream &out) { Archive::writeValue(out, someString()); });
                        if (kind == Kind::TouchButtonEvent)
                            o << qint8(3);
                        if (kind == Kind::TouchPageChange || kind == Kind::TouchActivity)
                            o << true;
                        if (v >= 618)
                            writeSource(o, 116, 2);
                    },
                    [v](const TriggerData &d) {
                        EXPECT_EQ(d.dataString(), someString());
                        EXPECT_EQ(d.source(), v >= 618 ? (RDKey{116, 2}) : (RDKey{255, 0}));
                    }};
    };
    const auto scene = [](quint16 v, bool stored) {
        return Case{"scene", v, Kind::SceneStarted,
                    [stored](LegacyStreamBuilder &o) {
                        o << qint32(8);
                        if (stored)
                            o << qint32(2);
                    },
                    [stored](const TriggerData &d) {
                        EXPECT_EQ(d.parameter(0), 8);
                        EXPECT_EQ(d.playbackGroup(), stored ? 2 : -1);
                    }};
    };
    const auto dmx = [](quint16 v) {
        return Case{"dmx", v, Kind::DmxInput,
                    [v](LegacyStreamBuilder &o) {
                        if (v >= 774)
                            writeSource(o, 109, 3);
                        o << quint16(0x0200) << quint8(0x10) << quint8(0xF0) << quint8(1);
                        if (v >= 780)
                            o << quint8(2);
                    },
                    [v](const TriggerData &d) {
                        EXPECT_EQ(d.source(), v >= 774 ? (RDKey{109, 3}) : (RDKey{100, 0}));
                        EXPECT_EQ(d.parameter(0), qint32(0xF0100200u));
                        EXPECT_EQ(d.parameter(1), 1);
                        EXPECT_EQ(d.parameter(2), v >= 780 ? 2 : 0);
                    }};
    };
    const auto timeline = [](quint16 v) {
        return Case{"timeline", v, Kind::TimelineStarted,
                    [v](LegacyStreamBuilder &o) {
                        o << qint32(17);
                        if (v >= 603)
                            o << qint32(4);
                        o << qint32(-1);
                        if (v >= 692)
                            o << true;
                    },
                    [v](const TriggerData &d) {
                        EXPECT_EQ(d.parameter(0), 17);
                        EXPECT_EQ(d.playbackGroup(), v >= 603 ? 4 : -1);
                        EXPECT_EQ(d.parameter(2), -1);
                        EXPECT_EQ(d.parameter(3), v >= 692 ? 1 : 0);
                    }};
    };
    const auto controllerOnline = [](quint16 v) {
        return Case{"controller online", v, Kind::ControllerOnline,
                    [v](LegacyStreamBuilder &o) {
                        if (v >= 581)
                            o << qint32(70000);
                        else
                            o << quint16(0xFFFE);
                    },
                    [v](const TriggerData &d) { EXPECT_EQ(d.parameter(0), v >= 581 ? 70000 : 0xFFFE); }};
    };
    const auto daliInput = [](quint16 v) {
        return Case{"dali input", v, Kind::DaliInput,
                    [v](LegacyStreamBuilder &o) {
                        o << qint32(6) << quint8(1);
                        if (v >= 444)
                            o << quint16(0x0140);
                        else
                            o << quint8(0x40);
                        o << quint8(255);
                    },
                    [v](const TriggerData &d) {
                        EXPECT_EQ(d.controller(), -5);
                        EXPECT_EQ(d.daliInterface(), 6);
                        EXPECT_EQ(d.daliSendTo(), v >= 444 ? 0x0140 : 0x40);
                        EXPECT_EQ(d.parameter(2), 255);
                    }};
    };
    // DALI Ballast Errors: the interface and address in every older form,
    // then mask 0x22 and flag true.
    const auto ballast = [](quint16 v, std::function<void(LegacyStreamBuilder &)> target, qint32 interface,
                            quint16 sendTo) {
        return Case{"ballast", v, Kind::DaliBallastErrors,
                    [target](LegacyStreamBuilder &o) {
                        target(o);
                        o << quint8(0x22) << true;
                    },
                    [interface, sendTo](const TriggerData &d) {
                        EXPECT_EQ(d.controller(), -5);
                        EXPECT_EQ(d.parameter(0), interface);
                        EXPECT_EQ(d.parameterLow(1), sendTo);
                        EXPECT_EQ(d.parameterByte(1, 2), 0x22);
                        EXPECT_EQ(d.parameterByte(1, 3), 1);
                    }};
    };
    // The DALI target element of 255 to 443: int8 interface, kind, fade
    // time, address, then kind 0's byte (no dimming curve before 534).
    const auto macroElement = [](quint8 interface, quint8 address) {
        return [interface, address](LegacyStreamBuilder &o) {
            o.begin(403) << interface << quint8(0) << quint8(255) << address << quint8(100);
            o.end(403);
        };
    };
    // Packed legacy target: interface in bits 0-7, address in bits 16-23.
    const quint32 packed = 7u | (0x12u << 16);

    const std::vector<Case> cases = {
        timeline(602), timeline(603), timeline(691), timeline(692),
        scene(619, false), scene(620, true), scene(649, true), scene(650, false), scene(653, false),
        scene(654, true),
        dmx(773), dmx(774), dmx(779), dmx(780),
        touch(617, Kind::TouchButtonEvent), touch(618, Kind::TouchButtonEvent), touch(617, Kind::TouchSliderMove),
        touch(618, Kind::TouchColourChange), touch(617, Kind::TouchPageChange), touch(618, Kind::TouchPageChange),
        controllerOnline(580), controllerOnline(581),
        daliInput(443), daliInput(444),
        Case{"keypad 617", 617, Kind::TouchKeypadCode,
             [](LegacyStreamBuilder &o) {
                 o.with([](OutStream &out) { Archive::writeValue(out, someString()); });
                 o << QStringLiteral("42");
             },
             [&](const TriggerData &d) {
                 EXPECT_EQ(d.keypadCode(), QStringLiteral("42"));
                 noSource(d);
             }},
        Case{"activity 617", 617, Kind::TouchActivity, [](LegacyStreamBuilder &o) { o << true; },
             [&](const TriggerData &d) {
                 EXPECT_EQ(d.parameter(0), 1);
                 noSource(d);
             }},
        Case{"temperature 620", 620, Kind::Temperature,
             [](LegacyStreamBuilder &o) { o << quint8(1) << quint16(10) << quint16(30) << quint8(1); },
             [&](const TriggerData &d) {
                 EXPECT_EQ(d.parameter(1), (30 << 16) | 10);
                 noSource(d);
             }},
        Case{"temperature 621", 621, Kind::Temperature,
             [](LegacyStreamBuilder &o) {
                 o << quint8(1) << quint16(10) << quint16(30) << quint8(1);
                 writeSource(o, 117, 1);
             },
             [](const TriggerData &d) { EXPECT_EQ(d.source(), (RDKey{117, 1})); }},
        Case{"io module 141", 141, Kind::IoModule,
             [](LegacyStreamBuilder &o) {
                 o << quint16(2) << qint32(8);
                 o.begin(8) << quint32(0);
                 o.end(8);
             },
             [](const TriggerData &d) {
                 EXPECT_EQ(d.controller(), -7);
                 EXPECT_EQ(d.ioModuleTypeIndex(), 2);
                 EXPECT_EQ(d.ioModuleInstance(), 8);
             }},
        Case{"io module 142", 142, Kind::IoModule,
             [](LegacyStreamBuilder &o) {
                 o << quint16(2) << qint32(8);
                 o.begin(8) << quint32(0);
                 o.end(8);
             },
             [](const TriggerData &d) { EXPECT_EQ(d.controller(), kStoredController); }},
        Case{"bus power", 300, Kind::DaliBusPower, [](LegacyStreamBuilder &o) { o << qint32(4) << quint8(2); },
             [](const TriggerData &d) {
                 EXPECT_EQ(d.controller(), -5);
                 EXPECT_EQ(d.daliInterface(), 4);
             }},
        ballast(780, [](LegacyStreamBuilder &o) { o << quint16(0xFFFF) << quint16(0xC5); }, 0xFFFF, 0xC5),
        ballast(778, [](LegacyStreamBuilder &o) { o << quint16(300) << quint16(0x40); }, 300, 0x40),
        ballast(777, [](LegacyStreamBuilder &o) { o << quint8(0xFF) << quint16(0x40); }, 0xFFFF, 0x40),
        ballast(445, [](LegacyStreamBuilder &o) { o << quint8(3) << quint16(0xC5); }, 3, 0xC5),
        ballast(444, [](LegacyStreamBuilder &o) { o << quint8(3) << quint16(0xC5); }, 3, 320),
        ballast(444, [](LegacyStreamBuilder &o) { o << quint8(3) << quint16(0x85); }, 3, 0x85),
        ballast(443, macroElement(2, 0x05), 2, 0x05),
        ballast(443, macroElement(0xFF, 0xC1), -1, 320),
        ballast(255, macroElement(2, 0x05), 2, 0x05),
        ballast(254, [&](LegacyStreamBuilder &o) { o << packed << quint64(0); }, 7, 0x12),
        ballast(177, [&](LegacyStreamBuilder &o) { o << packed << quint64(0); }, 7, 0x12),
        ballast(176, [&](LegacyStreamBuilder &o) { o << quint64(packed); }, 7, 0x12),
        ballast(120, [&](LegacyStreamBuilder &o) { o << quint64(packed); }, 7, 0x12),
        ballast(119, [&](LegacyStreamBuilder &o) { o << packed; }, 7, 0x12),
        ballast(99, [&](LegacyStreamBuilder &o) { o << quint32(packed | (0xC0u << 16)); }, 7, 320),
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " v" + std::to_string(c.version));
        const auto trigger = loadOld(c.version, qint8(c.kind), c.write);
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->data().type(), c.kind);
        c.check(trigger->data());
    }
}

TEST(TriggerStoredForm, HostileInput)
{
    // Kinds outside the list carry nothing after the head.
    for (const qint8 kind : {qint8(43), qint8(99), qint8(-5)}) {
        SCOPED_TRACE(int(kind));
        const auto trigger = loadOld(780, kind, [](LegacyStreamBuilder &) {});
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->data().type(), kind);
        EXPECT_EQ(trigger->data().ioModuleData(), nullptr);
    }

    const QByteArray good = ArchiveRoundTrip::store(filledTrigger(Kind::MidiInput));
    const auto load = [](InStream &in) {
        const int code = in.peekElement();
        auto object = Archive::makeObject(code);
        in.beginElement(code);
        object->load(in);
    };
    // Cut short: the stream fails at the next element it opens. Cuts inside
    // the user id, inside the condition list and inside the source.
    const qsizetype sourceAt = good.indexOf(QByteArray::fromHex("00a26b04"));
    const qsizetype conditionsAt = good.indexOf(QByteArray::fromHex("000700000002"));
    ASSERT_GT(sourceAt, 0);
    ASSERT_GT(conditionsAt, 0);
    for (const qsizetype length : {qsizetype(3), conditionsAt + 8, sourceAt + 3}) {
        SCOPED_TRACE(length);
        EXPECT_TRUE(ArchiveRoundTrip::readFailure(good.left(length), load).has_value());
    }

    // A damaged condition count fails before anything is sized by it.
    Trigger plain;
    plain.setUserId(UserObjectId(1, QStringLiteral("A")));
    QByteArray bytes = ArchiveRoundTrip::store(plain);
    const qsizetype listAt = bytes.indexOf(QByteArray::fromHex("000700000000"));
    ASSERT_GT(listAt, 0);
    bytes.replace(listAt + 2, 4, QByteArray::fromHex("7fffffff"));
    const auto failure = ArchiveRoundTrip::readFailure(bytes, load);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("exceeds the limit"), std::string::npos) << *failure;

    // A wrong tag where the source belongs fails the load with the tag text.
    const auto wrongTag = ArchiveRoundTrip::readFailure(
        [] {
            QByteArray b = ArchiveRoundTrip::store(filledTrigger(Kind::RemoteDeviceOnline));
            // The source element (00a2) is the last but two bytes.
            b[b.size() - 4] = 0x00;
            b[b.size() - 3] = char(0xA1);
            return b;
        }(),
        load);
    ASSERT_TRUE(wrongTag.has_value());
    EXPECT_NE(wrongTag->find("Tag mismatch"), std::string::npos) << *wrongTag;
}
