// Trigger actions: the record's kind-aware operations, the stored form of
// every kind (round trip, golden bytes), the older forms at the edges of
// their version gates and hostile input.

#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/TriggerAction.h"
#include "components/lx_engine/programming/TriggerActionData.h"
#include "components/lx_engine/programming/TriggerDaliTarget.h"
#include "components/lx_engine/programming/TriggerParameterWord.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace TriggerParameterWord;
using Data = TriggerActionData;

namespace {

enum : int { P1 = 0, P2, P3, P4, P5, P6, P7, P8, P9, P10 };

QByteArray savedBytes(const Data &data)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(ArchiveRoundTrip::kMemoryVersion);
    stream.setDevice(&buffer);
    data.save(stream);
    stream.setDevice(nullptr);
    return out;
}

std::unique_ptr<TriggerAction> restoreAction(const QByteArray &bytes)
{
    std::unique_ptr<Archive::ObjectBase> object = ArchiveRoundTrip::restore(bytes);
    return std::unique_ptr<TriggerAction>(dynamic_cast<TriggerAction *>(object.release()));
}

// An action of `kind` with every field and parameter word filled, most of
// which the kind does not store.
TriggerAction filledAction(qint32 kind)
{
    TriggerAction action;
    action.setTriggerNumber(12);
    Data &data = action.data();
    data.setType(kind);
    // DALI output kinds always load with the DALI selector.
    const bool daliOutput = Data::isDaliOutputKind(kind) && kind != Data::kSetDaliFeedbackState;
    data.setController(daliOutput ? -5 : kind % 2 ? 7 : -3);
    for (int i = 0; i < Data::kParameterCount; ++i)
        data.setParameter(i, qint32(0x01020304u * quint32(i + 1) + quint32(kind)));
    SerialString text;
    text.setBytes(QByteArray("ab\0c", 4));
    text.setWildcards({{1, 2, 3, 4, 5}});
    data.setDataString(text);
    data.setText(QStringLiteral("caption \u00e9"));
    MidiMessage message;
    message.setKind(3);
    message.setChannel(2);
    const quint8 bytes[] = {7, 0x85};
    message.setData(2, bytes);
    data.setMidiMessages({message, MidiMessage()});
    data.setTarget(RDKey{101, 4});
    if (kind == Data::kIoModule) {
        IoMTriggerData payload;
        payload.typeNumber = 2;
        payload.instanceNumber = 9;
        payload.properties.insert(QStringLiteral("level"), 55);
        payload.properties.insert(QStringLiteral("name"), QStringLiteral("x"));
        data.setIoModuleData(payload);
    }
    return action;
}

std::unique_ptr<TriggerAction> loadOld(quint16 version, const std::function<void(OutStream &)> &content,
                                       const QVariant &context = QVariant(), quint32 number = 0)
{
    return OldVersionStream::loadAs<TriggerAction>(version, content, context, number);
}

void writeSerialString(OutStream &out, const QByteArray &bytes)
{
    out.beginElement(SerialString::kRecordTag, true);
    SerialString text;
    text.setBytes(bytes);
    text.save(out);
    out.endElement(SerialString::kRecordTag);
}

void writeKey(OutStream &out, quint8 type, quint8 number)
{
    RDKey{type, number}.write(out);
}

} // namespace

TEST(TriggerActionData, DefaultsAndSetType)
{
    Data data;
    EXPECT_EQ(data.type(), 59);
    EXPECT_EQ(data.controller(), -2);
    EXPECT_EQ(data.target().type, 0xFF);
    EXPECT_EQ(data.ioModuleData(), nullptr);
    EXPECT_EQ(data.ioModuleInstance(), -1);
    EXPECT_EQ(data.ioModuleType(), 0xFFFF);

    data.setParameter(P1, 42);
    data.setType(Data::kIoModule);
    ASSERT_NE(data.ioModuleData(), nullptr);
    EXPECT_EQ(*data.ioModuleData(), IoMTriggerData());
    EXPECT_EQ(data.parameter(P1), 42) << "the parameter block is left to the caller";
    data.setIoModuleInstance(5);
    EXPECT_EQ(data.ioModuleInstance(), 5);
    data.setType(Data::kIoModule);
    EXPECT_EQ(data.ioModuleInstance(), 5) << "an unchanged kind keeps its payload";

    // Copies own their payload.
    Data copy = data;
    Data assigned;
    assigned = data;
    for (Data *other : {&copy, &assigned}) {
        ASSERT_NE(other->ioModuleData(), nullptr);
        EXPECT_NE(other->ioModuleData(), data.ioModuleData());
        EXPECT_EQ(*other, data);
    }
    copy.setIoModuleInstance(6);
    EXPECT_EQ(data.ioModuleInstance(), 5);

    data.setType(Data::kLogMessage);
    EXPECT_EQ(data.ioModuleData(), nullptr);
    data.setIoModuleInstance(3);
    data.setIoModuleData(IoMTriggerData());
    EXPECT_EQ(data.ioModuleData(), nullptr) << "no payload outside kind 46";
}

TEST(TriggerActionData, TimelinePositionSettersAndQueries)
{
    struct Case
    {
        const char *name;
        std::function<void(Data &)> set;
        quint8 mode;
        quint16 variable;
        qint32 value;
        qint32 absolute;
        qint32 relative;
    };
    const std::vector<Case> cases = {
        {"absolute", [](Data &d) { d.setAbsolutePosition(1500); }, 0, 0xFFFF, 1500, 1500, 0xFFFF},
        {"absolute variable", [](Data &d) { d.setAbsolutePositionVariable(4); }, 0, 4, 2147483647, 2147483647, 0xFFFF},
        {"relative", [](Data &d) { d.setRelativePosition(-20); }, 1, 0xFFFF, -20, 2147483647, -20},
        {"relative variable", [](Data &d) { d.setRelativePositionVariable(2); }, 1, 2, 0xFFFF, 2147483647, 0xFFFF},
        {"flag", [](Data &d) { d.setFlagPosition(8); }, 2, 0xFFFF, 8, 2147483647, 0xFFFF},
        {"flag variable", [](Data &d) { d.setFlagPositionVariable(1); }, 2, 1, -1, 2147483647, 0xFFFF},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Data data;
        data.setType(Data::kSetTimelinePosition);
        data.setParameter(P3, qint32(0x00AB0000)); // stale bytes the setters must replace
        c.set(data);
        const Data::TimelinePosition position = data.timelinePosition();
        EXPECT_EQ(position.mode, c.mode);
        EXPECT_EQ(position.variable, c.variable);
        EXPECT_EQ(position.value, c.value);
        EXPECT_EQ(data.absolutePosition(), c.absolute);
        EXPECT_EQ(data.relativePosition(), c.relative);
    }

    using Position = Data::TimelinePosition;
    EXPECT_EQ((Position{0, 3, 1}), (Position{0, 3, 99})) << "same variable: the value does not matter";
    EXPECT_FALSE((Position{0, 3, 1}) == (Position{0, 4, 1}));
    EXPECT_FALSE((Position{0, 3, 1}) == (Position{0, 0xFFFF, 1}));
    EXPECT_FALSE((Position{0, 0xFFFF, 1}) == (Position{1, 0xFFFF, 1}));
    EXPECT_FALSE((Position{2, 0xFFFF, 1}) == (Position{2, 0xFFFF, 2}));
    EXPECT_EQ((Position{5, 0xFFFF, 1}), (Position{5, 0xFFFF, 2})) << "values count for modes 0 to 2 only";

    Data::DaliXyColour colour;
    EXPECT_TRUE(colour.isUnset());
    colour.values[3] = 0;
    EXPECT_FALSE(colour.isUnset());
    EXPECT_FALSE(colour == Data::DaliXyColour());
}

TEST(TriggerActionData, KindDependentPlaces)
{
    Data data;
    for (int i = 0; i < Data::kParameterCount; ++i)
        data.setParameter(i, qint32(0x11110000u * quint32(i + 1) + 0x0101u * quint32(i + 1)));

    struct Case
    {
        qint32 kind;
        std::optional<quint16> deviceVariable;
    };
    const std::vector<Case> cases = {
        {23, 0x0101}, {30, 0x0101}, {33, 0x0101}, {31, 0x0404}, {32, 0x1111}, {35, 0x1111}, {37, 0x1111},
        {53, 0x1111}, {57, 0x1111}, {34, 0x0303}, {36, 0x0202}, {20, std::nullopt}, {0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        data.setType(c.kind);
        EXPECT_EQ(data.deviceNumberVariable(), c.deviceVariable);
    }

    // Release settings: at P3 for kinds 0 and 41, at P1 otherwise.
    data.setParameter(P1, 300);
    data.setParameter(P2, 0x7F05);
    data.setParameter(P3, 250);
    data.setParameter(P4, 0x0106);
    data.setParameter(P5, 3);
    data.setParameter(P6, 0x0201);
    for (const qint32 kind : {0, 41}) {
        data.setType(kind);
        EXPECT_EQ(data.releaseSettings(), (Data::ReleaseSettings{250, 6, 3, true}));
    }
    data.setType(Data::kReleaseAll);
    EXPECT_EQ(data.releaseSettings(), (Data::ReleaseSettings{300, 5, 250, true}));

    // The DALI interface: P1.lo for the DALI output kinds, P1 for kind 56.
    data.setParameter(P1, 0x1234FFFF);
    data.setType(Data::kRecallDaliScene);
    EXPECT_EQ(data.daliInterface(), -1);
    data.setDaliInterface(7);
    EXPECT_EQ(data.parameter(P1), 0x12340007);
    EXPECT_EQ(data.daliInterface(), 7);
    data.setType(Data::kSetDaliFeedbackState);
    EXPECT_EQ(data.daliInterface(), 0x12340007);
    data.setDaliInterface(-1);
    EXPECT_EQ(data.parameter(P1), -1);
    data.setType(Data::kOutputSerial);
    data.setDaliInterface(9);
    EXPECT_EQ(data.parameter(P1), -1);
    EXPECT_EQ(data.daliInterface(), -1);
}

TEST(TriggerActionData, KindSetsAndFamilies)
{
    EXPECT_FALSE(Data::sameParameterFamily(3, 0));
    EXPECT_TRUE(Data::sameParameterFamily(9, 1));
    EXPECT_TRUE(Data::sameParameterFamily(40, 24));
    EXPECT_TRUE(Data::sameParameterFamily(45, 44));
    EXPECT_FALSE(Data::sameParameterFamily(0, 6));
    EXPECT_FALSE(Data::sameParameterFamily(41, 0));
    EXPECT_FALSE(Data::sameParameterFamily(56, 24));

    // Each set as a bit list over kinds 0 to 60.
    const auto members = [](bool (*test)(qint32)) {
        std::vector<qint32> kinds;
        for (qint32 kind = -1; kind <= 60; ++kind) {
            if (test(kind))
                kinds.push_back(kind);
        }
        return kinds;
    };
    using K = std::vector<qint32>;
    EXPECT_EQ(members(&Data::isDaliOutputKind), (K{24, 25, 26, 27, 28, 40, 56}));
    EXPECT_EQ(members(&Data::usesControllerSelection),
              (K{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 14, 15, 16, 17, 18, 19, 24, 25, 26, 27, 28, 40, 41, 42, 43, 44,
                 46, 50, 56}));
    EXPECT_EQ(members(&Data::isSerialOrTouchControlKind), (K{20, 21, 31, 32, 33, 53}));
    EXPECT_EQ(members(&Data::isNetworkActionKind), (K{21, 39, 52}));
    EXPECT_EQ(members(&Data::isTouchDeviceKind), (K{31, 32, 33, 34, 35, 36, 37, 53}));
    EXPECT_EQ(members(&Data::isLevelKind), (K{13, 14, 15, 16, 17, 44}));
    EXPECT_EQ(members(&Data::supportsVariables),
              (K{0, 1, 2, 4, 5, 8, 9, 10, 13, 14, 15, 16, 17, 18, 21, 23, 24, 25, 26, 27, 28, 30, 31, 32, 33, 34, 35,
                 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 49, 50, 51, 53, 56, 57, 58}));

    EXPECT_TRUE(Data::targetsRemoteDevice(20, 101));
    EXPECT_FALSE(Data::targetsRemoteDevice(22, 100));
    EXPECT_TRUE(Data::targetsRemoteDevice(23, 100));
    EXPECT_TRUE(Data::targetsRemoteDevice(29, 255));
    EXPECT_TRUE(Data::targetsRemoteDevice(31, 101));
    EXPECT_FALSE(Data::targetsRemoteDevice(53, 255));
    EXPECT_FALSE(Data::targetsRemoteDevice(37, 100));
    EXPECT_FALSE(Data::targetsRemoteDevice(21, 101));

    EXPECT_EQ(Data::typeName(0, {}), QStringLiteral("Start Timeline"));
    EXPECT_EQ(Data::typeName(30, QStringLiteral("Keypad")), QStringLiteral("Set Keypad Button LED"));
    EXPECT_EQ(Data::typeName(57, QStringLiteral("Keypad")), QStringLiteral("Disable Keypad"));
    EXPECT_EQ(Data::typeName(58, {}), QStringLiteral("Set sACN Universe Priority"));
    EXPECT_TRUE(Data::typeName(48, {}).isEmpty());
    EXPECT_EQ(Data::typeName(59, {}), QStringLiteral("Unknown"));
    EXPECT_EQ(Data::typeName(-1, {}), QStringLiteral("Unknown"));

    EXPECT_EQ(Data::utf8FromLatin1(QByteArray("caf\xe9", 4)), QByteArray("caf\xc3\xa9"));
}

// Every kind: what the writer stores survives a binary and a text round trip
// byte for byte, and a second round trip changes nothing.
TEST(TriggerAction, EveryKindRoundTrips)
{
    QTemporaryDir folder;
    for (qint32 kind = 0; kind <= 61; ++kind) {
        if (kind == Data::kRetiredTransition)
            continue;
        SCOPED_TRACE(kind);
        const TriggerAction original = filledAction(kind);
        const QByteArray bytes = ArchiveRoundTrip::store(original);
        const std::unique_ptr<TriggerAction> loaded = restoreAction(bytes);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(ArchiveRoundTrip::store(*loaded), bytes);
        EXPECT_EQ(loaded->triggerNumber(), 12);
        EXPECT_EQ(loaded->data().type(), kind);
        EXPECT_EQ(loaded->data().controller(), original.data().controller());
        EXPECT_EQ(loaded->data().ioModuleData() != nullptr, kind == Data::kIoModule);

        const QString path = folder.filePath(QStringLiteral("action%1.txt").arg(kind));
        ArchiveRoundTrip::storeText(original, path);
        std::unique_ptr<Archive::ObjectBase> text = ArchiveRoundTrip::restoreText(path);
        auto *textAction = dynamic_cast<TriggerAction *>(text.get());
        ASSERT_NE(textAction, nullptr);
        EXPECT_EQ(textAction->data(), loaded->data());

        const std::unique_ptr<Archive::ObjectBase> copy = loaded->clone();
        EXPECT_EQ(copy->objectId(), Archive::kNoObject);
        EXPECT_EQ(static_cast<TriggerAction &>(*copy).data(), loaded->data());
    }

    // A DALI output action loads with the DALI selector whatever was stored.
    for (const qint32 kind : {24, 25, 26, 27, 28, 40}) {
        TriggerAction other = filledAction(kind);
        other.data().setController(12);
        EXPECT_EQ(restoreAction(ArchiveRoundTrip::store(other))->data().controller(), -5);
    }

    // Fields the common kinds keep, spot-checked.
    const std::unique_ptr<TriggerAction> midi = restoreAction(ArchiveRoundTrip::store(filledAction(22)));
    EXPECT_EQ(midi->data().midiMessages(), filledAction(22).data().midiMessages());
    EXPECT_EQ(midi->data().target(), (RDKey{101, 4}));
    const std::unique_ptr<TriggerAction> io = restoreAction(ArchiveRoundTrip::store(filledAction(46)));
    EXPECT_EQ(*io->data().ioModuleData(), *filledAction(46).data().ioModuleData());
    const std::unique_ptr<TriggerAction> text = restoreAction(ArchiveRoundTrip::store(filledAction(18)));
    EXPECT_EQ(text->data().dataString(), filledAction(18).data().dataString());
    EXPECT_EQ(text->data().text(), filledAction(18).data().text());
    EXPECT_EQ(text->data().parameter(P1), filledAction(18).data().parameter(P1));
}

TEST(TriggerAction, GoldenBytes)
{
    Data position;
    position.setType(Data::kSetTimelinePosition);
    position.setController(-2);
    position.setParameter(P1, 5);
    position.setParameter(P2, 0x00010003);
    position.setAbsolutePositionVariable(7);
    EXPECT_EQ(savedBytes(position).toHex(), QByteArray("09" "fffffffe" "00000005" "0003" "00" "0007" "7fffffff"));

    // A mode-1 variable whose value was changed behind the setters still
    // stores the marker; mode 2 stores the value as held.
    position.setRelativePositionVariable(2);
    position.setParameter(P4, 77);
    EXPECT_EQ(savedBytes(position).toHex(), QByteArray("09" "fffffffe" "00000005" "0003" "01" "0002" "0000ffff"));
    position.setFlagPositionVariable(2);
    position.setParameter(P4, 77);
    EXPECT_EQ(savedBytes(position).toHex(), QByteArray("09" "fffffffe" "00000005" "0003" "02" "0002" "0000004d"));

    Data serial;
    serial.setType(Data::kOutputSerial);
    serial.setController(3);
    serial.setTarget(RDKey{100, 2});
    serial.setParameter(P1, 0x0102);
    SerialString text;
    text.setBytes("A");
    serial.setDataString(text);
    EXPECT_EQ(savedBytes(serial).toHex(), QByteArray("14" "00000003" "00a2" "64" "02" "02"
                                                     "00a4" "0006" "00000001" "41" "0006" "00000000"));

    Data dali;
    dali.setType(Data::kRecallDaliScene);
    dali.setController(-5);
    DaliMacro target = TriggerDaliTarget::defaultRecord();
    target.setKind(1);
    target.setInterfaceId(3);
    target.setAddress(0x81);
    target.setCommandByte(9);
    std::array<qint32, 10> words{};
    words[P4] = qint32(0xBEEF0000u);
    TriggerDaliTarget::toWords(target, words.data());
    for (int i = 0; i < 10; ++i)
        dali.setParameter(i, words[std::size_t(i)]);
    EXPECT_EQ(dali.daliInterface(), 3);
    EXPECT_EQ(high(dali.parameter(P4)), 0xBEEF);
    EXPECT_EQ(savedBytes(dali).toHex(), QByteArray("19" "fffffffb"
                                                   "0193" "0003" "01" "ff" "81" "00" "09"
                                                   "beef" "0000" "0000" "0000" "0000" "0000" "0000" "0000" "0000"
                                                   "00" "0000"));
}

// Older stored forms at the edges of their version gates.
TEST(TriggerAction, OlderForms)
{
    struct Case
    {
        const char *name;
        quint16 version;
        quint8 kind;
        std::function<void(OutStream &)> body;
        std::function<void(const Data &)> check;
    };
    const auto releaseTail = [](OutStream &o) { o << qint32(300) << quint8(5) << qint32(2) << true; };
    const auto daliBody = [](OutStream &o) {
        const quint16 v = o.version();
        if (v >= 255) {
            o.beginElement(DaliMacro::kRecordTag, true);
            o << quint8(2) << quint8(3) << quint8(0xFF) << quint8(5);
            if (v >= 534)
                o << quint8(0); // dimming curve
            o << quint8(0x40);
            o.endElement(DaliMacro::kRecordTag);
        } else if (v >= 177) {
            o << quint32(0x00050302) << quint64(0x40);
        } else if (v >= 120) {
            o << quint64(0x4000050302ull);
        } else {
            o << quint32(0x40050302);
        }
        o << quint16(9);
        if (v >= 252)
            o << quint16(11) << quint16(12) << quint16(13) << quint16(14) << quint16(15) << quint16(16);
        else
            o << quint16(11);
        if (v >= 659)
            o << quint16(17) << quint16(18);
        if (v >= 253)
            o << quint8(4);
        if (v >= 258)
            o << quint16(19);
    };
    const auto daliCheck = [](const Data &d, quint16 v) {
        EXPECT_EQ(d.controller(), -5);
        EXPECT_EQ(d.parameter(P1), 0x03050002);
        EXPECT_EQ(d.parameter(P2), 0x004000FF);
        EXPECT_EQ(d.parameter(P3), 0);
        EXPECT_EQ(d.parameter(P4), 0x00090000);
        EXPECT_EQ(low(d.parameter(P5)), 11);
        EXPECT_EQ(high(d.parameter(P5)), v >= 252 ? 12 : 0xFFFF);
        EXPECT_EQ(high(d.parameter(P7)), v >= 252 ? 16 : 0xFFFF);
        EXPECT_EQ(d.parameter(P8), v >= 659 ? 0x00120011 : -1);
        EXPECT_EQ(byte(d.parameter(P9), 0), v >= 253 ? 4 : 8);
        EXPECT_EQ(high(d.parameter(P9)), v >= 258 ? 19 : 0xFFFF);
    };
    const auto transitionBody = [](OutStream &o) {
        const quint16 v = o.version();
        if (v < 85)
            o << qint32(-1);
        else
            o << quint16(3) << quint16(4);
        o << quint8(6) << quint16(1) << quint32(1000) << quint16(7);
        if (v >= 65 && v <= 99)
            o << quint16(0xAAAA) << quint16(0xBBBB);
        if (v >= 71)
            o << quint16(8) << quint16(9);
        o << quint32(500) << quint16(10) << quint32(600) << quint16(11) << true;
    };
    const auto transitionCheck = [](const Data &d, quint16 v) {
        EXPECT_EQ(d.type(), Data::kTransitionTarget);
        EXPECT_EQ(low(d.parameter(P1)), v < 85 ? 0 : 3);
        EXPECT_EQ(low(d.parameter(P3)), 1);
        EXPECT_EQ(d.parameter(P4), 1000);
        EXPECT_EQ(d.parameter(P6), v >= 71 ? 0x00090008 : 0);
        EXPECT_EQ(d.parameter(P7), 500);
        EXPECT_EQ(d.parameter(P8), 600);
        EXPECT_EQ(d.parameter(P9), 0x000B000A);
        EXPECT_EQ(byte(d.parameter(P10), 0), 1);
    };

    std::vector<Case> cases = {
        {"start timeline 460: default release", 460, 0, [](OutStream &o) { o << qint32(4) << quint16(0xFFFF); },
         [](const Data &d) {
             EXPECT_EQ(d.parameter(P1), 4);
             EXPECT_EQ(d.releaseSettings(), (Data::ReleaseSettings{200, 17, -1, false}));
         }},
        {"start timeline 461: stored release", 461, 0,
         [&](OutStream &o) {
             o << qint32(4) << quint16(0xFFFF);
             releaseTail(o);
         },
         [](const Data &d) { EXPECT_EQ(d.releaseSettings(), (Data::ReleaseSettings{300, 5, 2, true})); }},
        {"start scene 60: dropped word, any controller", 60, 41,
         [](OutStream &o) { o << qint32(4) << quint16(0xFFFF) << quint32(0xDEAD); },
         [](const Data &d) {
             EXPECT_EQ(d.controller(), -2);
             EXPECT_EQ(d.releaseSettings(), (Data::ReleaseSettings{200, 18, -1, false}));
         }},
        {"start scene 461", 461, 41,
         [&](OutStream &o) {
             o << qint32(4) << quint16(0xFFFF);
             releaseTail(o);
         },
         [](const Data &d) {
             EXPECT_EQ(d.controller(), 7);
             EXPECT_EQ(d.releaseSettings(), (Data::ReleaseSettings{300, 5, 2, true}));
         }},
        {"release scene 60", 60, 42, [](OutStream &o) { o << qint32(4) << quint16(1) << qint32(50); },
         [](const Data &d) { EXPECT_EQ(d.controller(), -2); }},
        {"release scene 61", 61, 42, [](OutStream &o) { o << qint32(4) << quint16(1) << qint32(50); },
         [](const Data &d) {
             EXPECT_EQ(d.controller(), 7);
             EXPECT_EQ(d.parameter(P3), 50);
         }},
        {"timeline position 584: relative", 584, 9,
         [](OutStream &o) { o << qint32(2) << quint16(0xFFFF) << qint32(-40) << quint16(0xFFFF); },
         [](const Data &d) {
             EXPECT_EQ(d.timelinePosition().mode, 1);
             EXPECT_EQ(d.relativePosition(), -40);
         }},
        {"timeline position 584: variable gets the marker", 584, 9,
         [](OutStream &o) { o << qint32(2) << quint16(0xFFFF) << qint32(-40) << quint16(3); },
         [](const Data &d) { EXPECT_EQ(d.timelinePosition(), (Data::TimelinePosition{1, 3, 0xFFFF})); }},
        {"timeline position 585: absolute variable", 585, 9,
         [](OutStream &o) { o << qint32(2) << quint16(0xFFFF) << quint8(0) << quint16(6) << qint32(12); },
         [](const Data &d) {
             EXPECT_EQ(d.timelinePosition().variable, 6);
             EXPECT_EQ(d.parameter(P4), 2147483647);
         }},
        {"release all 8: filter 1, group -1", 8, 3, [](OutStream &o) { o << qint32(70); },
         [](const Data &d) { EXPECT_EQ(d.releaseSettings(), (Data::ReleaseSettings{70, 1, -1, false})); }},
        {"release all 10: old filter bits widened", 10, 3, [](OutStream &o) { o << qint32(70) << quint8(0x04); },
         [](const Data &d) { EXPECT_EQ(d.releaseSettings(), (Data::ReleaseSettings{70, 0x07, -1, false})); }},
        {"release all 130: widened", 130, 3, [](OutStream &o) { o << qint32(70) << quint8(0x08) << qint32(3); },
         [](const Data &d) { EXPECT_EQ(d.releaseSettings(), (Data::ReleaseSettings{70, 0x0B, 3, false})); }},
        {"release all 131: as stored", 131, 3, [](OutStream &o) { o << qint32(70) << quint8(0x08) << qint32(3); },
         [](const Data &d) { EXPECT_EQ(d.releaseSettings(), (Data::ReleaseSettings{70, 0x08, 3, false})); }},
        {"enqueue 533, 692: no options", 692, 10,
         [](OutStream &o) { o << qint32(8) << quint16(0xFFFF) << true; },
         [](const Data &d) {
             EXPECT_EQ(d.parameter(P1), 8);
             EXPECT_EQ(d.parameter(P2), 0x0001FFFF);
             EXPECT_EQ(d.parameter(P3), 0);
         }},
        {"enqueue 693: options", 693, 10,
         [](OutStream &o) { o << qint32(8) << quint16(0xFFFF) << false << true << true << true; },
         [](const Data &d) {
             EXPECT_EQ(d.parameter(P2), 0x0100FFFF);
             EXPECT_EQ(d.parameter(P3), 0x0101);
         }},
        {"run script 525: no quick script", 525, 11, [](OutStream &o) { o << qint32(-1); },
         [](const Data &d) { EXPECT_TRUE(d.text().isEmpty()); }},
        {"run script 526", 526, 11, [](OutStream &o) { o << qint32(-1) << QStringLiteral("print(1)"); },
         [](const Data &d) { EXPECT_EQ(d.text(), QStringLiteral("print(1)")); }},
        {"master intensity 196", 196, 13,
         [](OutStream &o) {
             o << quint8(1) << qint32(255) << quint16(1) << quint8(2) << quint16(3) << quint32(4) << quint16(5)
               << quint32(6) << quint16(7);
         },
         [](const Data &d) {
             EXPECT_EQ(d.controller(), 7);
             EXPECT_EQ(d.parameter(P2), 255);
             EXPECT_EQ(d.parameter(P8), 7);
         }},
        {"master intensity 197: two dropped words", 197, 13,
         [](OutStream &o) {
             o << quint16(0xAAAA) << quint16(0xBBBB) << quint8(1) << qint32(255) << quint16(1) << quint8(2)
               << quint16(3) << quint32(4) << quint16(5) << quint32(6) << quint16(7);
         },
         [](const Data &d) {
             EXPECT_EQ(d.controller(), -2);
             EXPECT_EQ(d.parameter(P1), 1);
             EXPECT_EQ(d.parameter(P3), 0x00020001);
             EXPECT_EQ(d.parameter(P8), 7);
         }},
        {"set RGB 8: oldest", 8, 16,
         [](OutStream &o) {
             o << quint8(4) << qint32(5) << quint16(6) << quint32(7) << quint16(8) << quint8(1) << quint8(2)
               << quint8(3) << quint16(9) << quint16(10) << quint16(11) << quint8(12);
         },
         [](const Data &d) {
             EXPECT_EQ(d.parameter(P1), qint32(0xFFFF0000));
             EXPECT_EQ(d.parameter(P4), 8);
             EXPECT_EQ(d.parameter(P5), 0x00040006);
             EXPECT_EQ(d.parameter(P7), qint32(0x0009FFFF));
             EXPECT_EQ(d.parameter(P9), 0x000CFFFF);
         }},
        {"set RGB 188: everything", 188, 16,
         [](OutStream &o) {
             o << quint16(1) << quint16(2) << quint8(4) << qint32(5) << quint16(6) << quint32(7) << quint16(8)
               << quint16(13) << quint8(1) << quint8(2) << quint8(3) << quint16(9) << quint16(10) << quint16(11)
               << quint8(14) << quint16(15) << quint8(16) << quint16(17) << quint8(12);
         },
         [](const Data &d) {
             EXPECT_EQ(d.parameter(P1), 0x00020001);
             EXPECT_EQ(d.parameter(P4), 0x000D0008);
             EXPECT_EQ(d.parameter(P5), 0x0E040006);
             EXPECT_EQ(d.parameter(P6), 0x10030201);
             EXPECT_EQ(d.parameter(P7), 0x0009000F);
             EXPECT_EQ(d.parameter(P9), 0x000C0011);
         }},
        {"output ethernet 19: no address text", 19, 21,
         [](OutStream &o) {
             o << quint8(1);
             writeSerialString(o, "x");
             o << qint32(10) << quint16(1) << quint16(2) << quint16(3) << quint8(4) << quint8(5);
         },
         [](const Data &d) {
             EXPECT_TRUE(d.text().isEmpty());
             EXPECT_EQ(d.parameter(P6), 5);
         }},
        {"output digital 156: device 0 becomes 1", 156, 23,
         [](OutStream &o) {
             writeKey(o, 101, 0);
             o << quint8(3) << true;
         },
         [](const Data &d) {
             EXPECT_EQ(d.target(), (RDKey{101, 1}));
             EXPECT_EQ(d.parameter(P1), 0x0003FFFF);
             EXPECT_EQ(d.parameter(P2), 0x0001FFFF);
             EXPECT_EQ(d.parameter(P3), -1);
             EXPECT_EQ(d.deviceNumberVariable(), 0xFFFF);
         }},
        {"output digital 157: device 0 stays", 157, 23,
         [](OutStream &o) {
             writeKey(o, 101, 0);
             o << quint8(3) << false << quint16(4) << quint16(5) << quint16(6);
         },
         [](const Data &d) {
             EXPECT_EQ(d.target().number, 0);
             EXPECT_EQ(d.parameter(P1), 0x00030004);
             EXPECT_EQ(d.parameter(P2), 0x00000005);
         }},
        {"output digital 256: state byte", 256, 23,
         [](OutStream &o) {
             writeKey(o, 101, 2);
             o << quint8(3) << quint8(2) << quint16(4) << quint16(5) << quint16(6);
         },
         [](const Data &d) { EXPECT_EQ(byte(d.parameter(P2), 2), 2); }},
        {"toggle audio", 700, 29, [](OutStream &o) { o << quint8(3) << true; },
         [](const Data &d) {
             EXPECT_EQ(d.target(), (RDKey{105, 3}));
             EXPECT_EQ(d.parameter(P1), 1);
         }},
        {"touch value 51, 617", 51, 31,
         [](OutStream &o) {
             writeSerialString(o, "slider");
             o << quint8(1) << quint16(2) << quint32(3) << quint16(4);
         },
         [](const Data &d) {
             EXPECT_EQ(d.parameter(P3), 4);
             EXPECT_EQ(d.target().type, 255);
             EXPECT_EQ(d.deviceNumberVariable(), 0xFFFF);
         }},
        {"touch value 617", 617, 31,
         [](OutStream &o) {
             writeSerialString(o, "slider");
             o << quint8(1) << quint16(2) << quint32(3) << quint16(4) << true;
         },
         [](const Data &d) {
             EXPECT_EQ(d.parameter(P3), 0x00010004);
             EXPECT_EQ(d.deviceNumberVariable(), 0xFFFF);
         }},
        {"touch value 618", 618, 31,
         [](OutStream &o) {
             writeSerialString(o, "slider");
             o << quint8(1) << quint16(2) << quint32(3) << quint16(4) << true;
             writeKey(o, 102, 5);
             o << quint16(6);
         },
         [](const Data &d) {
             EXPECT_EQ(d.target(), (RDKey{102, 5}));
             EXPECT_EQ(d.deviceNumberVariable(), 6);
         }},
        {"touch page 4: name dropped", 4, 34,
         [](OutStream &o) { writeSerialString(o, "Home"); },
         [](const Data &d) {
             EXPECT_EQ(d.parameter(P1), 0);
             EXPECT_EQ(d.parameter(P2), 2);
             EXPECT_EQ(d.parameter(P3), -1);
         }},
        {"touch page 59: page numbers", 59, 34, [](OutStream &o) { o << quint16(3) << quint16(4); },
         [](const Data &d) { EXPECT_EQ(d.parameter(P1), 0x00040003); }},
        {"touch page 64, 149", 149, 34, [](OutStream &o) { o << quint16(3) << quint16(4); },
         [](const Data &d) { EXPECT_EQ(d.parameter(P2), 2); }},
        {"touch page 618", 618, 34,
         [](OutStream &o) {
             o << quint16(3) << quint16(4) << quint8(1);
             writeKey(o, 102, 5);
             o << quint16(6);
         },
         [](const Data &d) {
             EXPECT_EQ(d.parameter(P2), 1);
             EXPECT_EQ(d.deviceNumberVariable(), 6);
         }},
        {"screen brightness 617", 617, 36, [](OutStream &o) { o << quint8(50) << quint16(2); },
         [](const Data &d) {
             EXPECT_EQ(d.parameter(P1), 0x00020032);
             EXPECT_EQ(d.parameter(P2), 0xFFFF);
             EXPECT_EQ(low(d.parameter(P3)), 0xFFFF);
         }},
        {"lock touch 617", 617, 37, [](OutStream &o) { o << true; },
         [](const Data &d) { EXPECT_EQ(d.parameter(P1), qint32(0xFFFF0001)); }},
        {"disable station: always a device", 620, 57,
         [](OutStream &o) {
             o << true;
             writeKey(o, 104, 2);
             o << quint16(3);
         },
         [](const Data &d) { EXPECT_EQ(d.deviceNumberVariable(), 3); }},
        {"pass-through 702: byte universe", 702, 38, [](OutStream &o) { o << true << quint8(200); },
         [](const Data &d) {
             EXPECT_EQ(d.parameter(P2), 200);
             EXPECT_EQ(d.parameter(P3), -1);
         }},
        {"pass-through 703", 703, 38, [](OutStream &o) { o << true << qint32(70000) << quint16(2); },
         [](const Data &d) { EXPECT_EQ(d.parameter(P2), 70000); }},
        {"io module 141: controller -7", 141, 46,
         [](OutStream &o) {
             IoMTriggerData payload;
             payload.instanceNumber = 4;
             payload.save(o);
         },
         [](const Data &d) {
             EXPECT_EQ(d.controller(), -7);
             EXPECT_EQ(d.ioModuleInstance(), 4);
         }},
        {"io module 142", 142, 46, [](OutStream &o) { IoMTriggerData().save(o); },
         [](const Data &d) { EXPECT_EQ(d.controller(), 7); }},
        {"retired 48 becomes transition target", 90, 48,
         [](OutStream &o) {
             o << quint8(3) << quint16(4) << quint16(2) << quint16(5) << quint16(6) << quint16(0xAAAA)
               << quint16(0xBBBB) << quint16(8) << quint16(9) << quint32(500) << quint16(10) << quint32(600)
               << quint16(11) << false;
         },
         [](const Data &d) {
             EXPECT_EQ(d.type(), Data::kTransitionTarget);
             EXPECT_EQ(d.parameter(P1), 0x00040003);
             EXPECT_EQ(byte(d.parameter(P2), 0), 253);
             EXPECT_EQ(d.parameter(P4), 0x00060005);
             EXPECT_EQ(d.parameter(P6), 0x00090008);
         }},
        {"log message 753: Latin-1 re-encoded", 753, 50,
         [](OutStream &o) {
             writeSerialString(o, QByteArray("caf\xe9", 4));
             o << quint16(1) << quint8(2);
         },
         [](const Data &d) { EXPECT_EQ(d.dataString().bytes(), QByteArray("caf\xc3\xa9")); }},
        {"log message 754: as read", 754, 50,
         [](OutStream &o) {
             writeSerialString(o, QByteArray("caf\xe9", 4));
             o << quint16(1) << quint8(2);
         },
         [](const Data &d) { EXPECT_EQ(d.dataString().bytes(), QByteArray("caf\xe9", 4)); }},
        {"notification 754: re-encoded", 754, 51,
         [](OutStream &o) {
             writeSerialString(o, QByteArray("\xe9", 1));
             o << quint8(1) << quint16(2);
         },
         [](const Data &d) { EXPECT_EQ(d.dataString().bytes(), QByteArray("\xc3\xa9")); }},
        {"notification 755: as read", 755, 51,
         [](OutStream &o) {
             writeSerialString(o, QByteArray("\xe9", 1));
             o << quint8(1) << quint16(2);
         },
         [](const Data &d) { EXPECT_EQ(d.dataString().bytes(), QByteArray("\xe9", 1)); }},
    };
    for (const quint16 v : {119, 120, 176, 177, 251, 252, 253, 254, 255, 257, 258, 658, 659}) {
        for (const quint8 kind : {24, 40}) {
            cases.push_back({"DALI", v, kind, daliBody, [v, daliCheck](const Data &d) { daliCheck(d, v); }});
        }
    }
    for (const quint16 v : {64, 65, 70, 71, 84, 85, 99, 100}) {
        cases.push_back({"transition target", v, 44, transitionBody,
                         [v, transitionCheck](const Data &d) { transitionCheck(d, v); }});
    }

    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.version);
        std::unique_ptr<TriggerAction> action;
        try {
            action = loadOld(c.version, [&](OutStream &o) {
                o << qint32(31) << c.kind << qint32(7);
                c.body(o);
            });
        } catch (const std::runtime_error &error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->triggerNumber(), 31);
        c.check(action->data());
    }
}

// Older references go to the legacy load record under the action's number;
// -1 is recorded nowhere, and a load without a record reads past them.
TEST(TriggerAction, LegacyReferencesAreParked)
{
    struct Case
    {
        const char *name;
        quint16 version;
        quint8 kind;
        std::function<void(OutStream &, bool none)> body;
        std::function<bool(const LegacyStreamedData &)> recorded;
        qint32 p1;
    };
    const std::vector<Case> cases = {
        {"enqueue 532", 532, 10,
         [](OutStream &o, bool none) { o << quint16(none ? 0xFFFF : 14) << quint16(2) << false; },
         [](const LegacyStreamedData &l) { return l.legacyTriggerReferences.count(40) && l.legacyTriggerReferences.at(40) == 14; },
         -1},
        {"touch page 5", 5, 34, [](OutStream &o, bool none) { o << qint32(none ? -1 : 14); },
         [](const LegacyStreamedData &l) { return l.pageReferences.count(40) && l.pageReferences.at(40) == 14; }, 0},
        {"touch page 58", 58, 34, [](OutStream &o, bool none) { o << qint32(none ? -1 : 14); },
         [](const LegacyStreamedData &l) { return l.pageReferences.count(40) && l.pageReferences.at(40) == 14; }, 0},
        {"touch page 62", 62, 34, [](OutStream &o, bool none) { o << qint32(none ? -1 : 14); },
         [](const LegacyStreamedData &l) { return l.pageReferences.count(40) && l.pageReferences.at(40) == 14; }, 0},
        {"touch page 63", 63, 34, [](OutStream &o, bool none) { o << qint32(none ? -1 : 14); },
         [](const LegacyStreamedData &l) { return l.pageReferences.count(40) && l.pageReferences.at(40) == 14; }, 0},
        {"blur 84", 84, 45,
         [](OutStream &o, bool none) {
             o << qint32(none ? -1 : 14) << quint8(1) << quint16(2) << quint16(3) << quint32(4) << quint16(5)
               << quint32(6) << quint16(7);
         },
         [](const LegacyStreamedData &l) {
             return l.compositionReferences.count(40) && l.compositionReferences.at(40) == 14;
         },
         0},
    };
    for (const Case &c : cases) {
        for (const bool none : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (none ? " (none)" : ""));
            auto legacy = std::make_shared<LegacyStreamedData>();
            const auto content = [&](OutStream &o) {
                o << qint32(1) << c.kind << qint32(7);
                c.body(o, none);
            };
            const std::unique_ptr<TriggerAction> action =
                loadOld(c.version, content, QVariant::fromValue(legacy), 40);
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->data().parameter(P1), c.p1);
            EXPECT_EQ(c.recorded(*legacy), !none);
            if (none) {
                EXPECT_TRUE(legacy->isEmpty());
            }
            EXPECT_NE(loadOld(c.version, content), nullptr);
        }
    }
}

TEST(TriggerAction, HostileInputFailsTheLoad)
{
    struct Case
    {
        const char *name;
        const char *hex;
    };
    const std::vector<Case> cases = {
        {"MIDI message count above the limit", "006d" "00000001" "16" "00000000" "00a2" "64" "01" "0006" "ffffffff"},
        {"MIDI list cut short", "006d" "00000001" "16" "00000000" "00a2" "64" "01" "0006" "00000003" "00a3"},
        {"serial string under another tag", "006d" "00000001" "14" "00000000" "00a2" "64" "01" "02" "00a5"},
        {"DALI target under another tag", "006d" "00000001" "18" "00000000" "0194"},
        {"IO module properties count above the limit", "006d" "00000001" "2e" "00000000" "0001" "00000002"
                                                       "0008" "7fffffff"},
        {"kind cut short", "006d" "00000001" "00" "00000000" "0000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The element header of the object, then the content.
        QByteArray bytes = QByteArray::fromHex(c.hex);
        const std::optional<std::string> failure = ArchiveRoundTrip::readFailure(bytes, [](InStream &in) {
            ArchiveRoundTrip::readObject(in);
        });
        EXPECT_TRUE(failure.has_value());
    }

    // A kind beyond the table stores and reads nothing after the controller.
    TriggerAction unknown;
    unknown.data().setType(200);
    unknown.data().setParameter(P1, 5);
    const QByteArray stored = ArchiveRoundTrip::store(unknown);
    const std::unique_ptr<TriggerAction> loaded = restoreAction(stored);
    EXPECT_EQ(loaded->data().type(), 200);
    EXPECT_EQ(loaded->data().parameter(P1), 0);
    EXPECT_EQ(Data::typeName(200, {}), QStringLiteral("Unknown"));
}
