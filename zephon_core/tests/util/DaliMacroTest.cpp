#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/util/DaliCommand.h"
#include "zephon_core/util/DaliMacro.h"
#include "zephon_core/util/LiveDaliQueue.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <stdexcept>

namespace {

std::array<quint8, DaliMacro::kSize> bytesOf(const DaliMacro &macro)
{
    std::array<quint8, DaliMacro::kSize> bytes{};
    for (int i = 0; i < DaliMacro::kSize; ++i)
        bytes[size_t(i)] = macro.byte(i);
    return bytes;
}

// A value whose fourteen bytes are all set, so a copy that leaves bytes
// alone shows.
DaliMacro filledXyValue()
{
    DaliMacro macro;
    macro.setInterfaceId(0xEEEE);
    macro.setAddress(0xEE);
    macro.setFadeTime(0xEE);
    macro.setDimmingCurve(0xEE);
    macro.setXyColour(0xEEEE, 0xEEEE, 0xEE, 0xEE, 0xEE, 0xEE);
    return macro;
}

QByteArray writtenBytes(const DaliMacro &macro)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(0xFFFF);
    out.setDevice(&buffer);
    macro.write(out);
    out.setDevice(nullptr);
    return buffer.data();
}

// Reads `bytes` (an in-memory stream, so the newest layout) into `macro` and
// returns the number of bytes left unread.
qint64 readBytes(const QByteArray &bytes, DaliMacro &macro)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in;
    in.setDevice(&buffer);
    macro.read(in);
    return buffer.bytesAvailable();
}

} // namespace

TEST(DaliMacro, LayoutOfFieldsAndSetters)
{
    DaliMacro macro;
    EXPECT_EQ(bytesOf(macro), (std::array<quint8, 14>{}));

    macro.setInterfaceId(0x1234);
    macro.setAddress(0x85);
    macro.setFadeTime(7);
    macro.setDimmingCurve(quint8(Dali::DimmingCurve::Linear));
    macro.setXyColour(0xA1B2, 0xC3D4, 200, 10, 20, 30);
    EXPECT_EQ(bytesOf(macro), (std::array<quint8, 14>{0x34, 0x12, 0x85, 7, 7, 1,
                                                       0xB2, 0xA1, 0xD4, 0xC3, 200, 10, 20, 30}));
    EXPECT_EQ(macro.level(), 200);
    EXPECT_EQ(macro.red(), 10);
    EXPECT_EQ(macro.green(), 20);
    EXPECT_EQ(macro.blue(), 30);
    EXPECT_EQ(macro.x(), 0xA1B2);
    EXPECT_EQ(macro.y(), 0xC3D4);

    macro.setColourTemperature(99, 0x01020304, quint8(Dali::Temperature::Int32Value));
    EXPECT_EQ(macro.kind(), 8);
    EXPECT_EQ(macro.level(), 99);
    EXPECT_EQ(macro.temperatureMode(), 1);
    EXPECT_EQ(macro.temperatureValue(), 0x01020304u);
    EXPECT_EQ(macro.byte(8), 0x04); // little-endian
    EXPECT_EQ(macro.red(), 0);      // no colour in kind 8

    macro.setColourTemperature(50, 0x1FF, quint8(Dali::Temperature::ByteValue));
    EXPECT_EQ(macro.temperatureValue(), 0xFFu); // only the low byte is kept

    macro.setRgbwaColour(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(macro.kind(), 9);
    EXPECT_EQ(macro.red(), 1);
    EXPECT_EQ(macro.green(), 2);
    EXPECT_EQ(macro.blue(), 3);
    EXPECT_EQ(macro.white(), 4);
    EXPECT_EQ(macro.amber(), 5);
    EXPECT_EQ(macro.level(), 6);
    macro.setLevel(77);
    EXPECT_EQ(macro.byte(11), 77);

    // setXy only applies to kind 7; levels only to kinds with a level.
    macro.setXy(1, 1);
    EXPECT_EQ(macro.byte(6), 1);
    EXPECT_EQ(macro.byte(7), 2);
    macro.setKind(quint8(Dali::CommandKind::RecallScene));
    macro.setLevel(5);
    EXPECT_EQ(macro.level(), 0);
    EXPECT_EQ(macro.byte(6), 1);
}

TEST(DaliMacro, CopyAssignmentCopiesOnlyThePayloadOfTheSourceKind)
{
    DaliMacro source;
    source.setInterfaceId(3);
    source.setAddress(0xC0);
    source.setColourTemperature(10, 0x44332211, 1);

    DaliMacro target = filledXyValue();
    target.setKind(9);
    target = source;
    EXPECT_EQ(bytesOf(target), (std::array<quint8, 14>{3, 0, 0xC0, 8, 0, 0,
                                                        10, 1, 0x11, 0x22, 0x33, 0x44,
                                                        0xEE, 0xEE}));
    EXPECT_EQ(target, source);

    const struct { const char *name; quint8 kind; quint8 mode; int firstKept; } rows[] = {
        {"kind 0 copies byte 6", 0, 0, 7},
        {"kind 6 copies byte 6", 6, 0, 7},
        {"kind 8 mode 0 copies bytes 6-8", 8, 0, 9},
        // Mode 2 carries no value: a copy keeps bytes 8-11 yet compares equal.
        {"kind 8 mode 2 copies level and mode", 8, 2, 8},
        {"kind 9 copies bytes 6-11", 9, 0, 12},
        {"kind 7 copies bytes 6-13", 7, 0, 14},
        {"kind 200 copies no payload", 200, 0, 6},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        DaliMacro from;
        from.setKind(row.kind);
        from.setCommandByte(0x11);
        if (row.kind == 8)
            from.setColourTemperature(0x11, 0, row.mode);
        DaliMacro to = filledXyValue();
        to = from;
        for (int i = 0; i < DaliMacro::kSize; ++i) {
            SCOPED_TRACE(i);
            if (i < 6 || i >= row.firstKept)
                EXPECT_EQ(to.byte(i), i < 6 ? from.byte(i) : 0xEE);
            else
                EXPECT_EQ(to.byte(i), from.byte(i));
        }
        EXPECT_EQ(to, from);
    }
}

TEST(DaliMacro, EqualityComparesTheBytesOfTheKind)
{
    DaliMacro a;
    a.setKind(0);
    a.setLevel(100);
    DaliMacro b = a;

    // Byte 9 is not part of a kind 0 value.
    b.setRgbwaColour(0, 0, 0, 42, 0, 0);
    b.setKind(0);
    b.setCommandByte(100);
    EXPECT_EQ(a, b);
    b.setLevel(101);
    EXPECT_FALSE(a == b);

    DaliMacro t1;
    t1.setColourTemperature(10, 0xAABBCCDD, 1);
    DaliMacro t2 = t1;
    t2.setColourTemperature(10, 0xAABBCC00, 1);
    EXPECT_FALSE(t1 == t2) << "mode 1 compares all four value bytes";
    t2.setColourTemperature(10, 0xDD, 0);
    EXPECT_FALSE(t1 == t2) << "different modes";
    t1.setColourTemperature(10, 0x11111111, 1);
    t1.setColourTemperature(10, 0xDD, 0); // bytes 9-11 stay 11 11 11, t2's are CC BB AA
    EXPECT_EQ(t1, t2) << "mode 0 compares byte 8 only";

    DaliMacro header = a;
    header.setFadeTime(3);
    EXPECT_FALSE(a == header);
    header = a;
    header.setInterfaceId(DaliMacro::kNoInterface);
    EXPECT_FALSE(a == header);

    DaliMacro unknown1;
    unknown1.setKind(11);
    unknown1.setCommandByte(1);
    DaliMacro unknown2;
    unknown2.setKind(11);
    unknown2.setCommandByte(2);
    EXPECT_EQ(unknown1, unknown2);
}

TEST(DaliMacro, PackedLegacyForms)
{
    DaliMacro macro;
    macro.fromPackedLegacy(0x50A07, 0);
    EXPECT_EQ(bytesOf(macro), (std::array<quint8, 14>{7, 0, 5, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Bit 11 clear: keep the last fade time.
    macro.fromPackedLegacy(0x10203, 0x2A);
    EXPECT_EQ(macro.interfaceId(), 3);
    EXPECT_EQ(macro.kind(), 2);
    EXPECT_EQ(macro.fadeTime(), DaliMacro::kKeepFadeTime);
    EXPECT_EQ(macro.address(), 1);
    EXPECT_EQ(macro.commandByte(), 0x2A);

    // Colour forms of kind 7: XY, colour temperature, RGBWA, and an unknown form.
    const quint32 colourHeader = 0x00FFFFFF; // interface 255 stays 255, fade 15, address 255
    DaliMacro xy;
    xy.fromPackedLegacy(colourHeader, (quint64(10) << 20) | (quint64(20) << 12) | (30 << 4) | 0);
    EXPECT_EQ(xy.kind(), 7);
    EXPECT_EQ(xy.interfaceId(), 255);
    EXPECT_EQ(xy.fadeTime(), 15);
    EXPECT_EQ(xy.x(), 10 * 255 + 127);
    EXPECT_EQ(xy.y(), 20 * 255 + 127);
    EXPECT_EQ(xy.level(), 30);

    DaliMacro temperature;
    temperature.fromPackedLegacy(colourHeader, (quint64(66) << 12) | (77 << 4) | 1);
    EXPECT_EQ(temperature.kind(), 8);
    EXPECT_EQ(temperature.level(), 77);
    EXPECT_EQ(temperature.temperatureMode(), 0);
    EXPECT_EQ(temperature.temperatureValue(), 66u);

    DaliMacro rgbwa;
    rgbwa.fromPackedLegacy(colourHeader, (quint64(1) << 44) | (quint64(2) << 36) | (quint64(3) << 28)
                                             | (quint64(4) << 20) | (quint64(5) << 12) | (6 << 4) | 2);
    EXPECT_EQ(rgbwa.kind(), 9);
    EXPECT_EQ((std::array<int, 6>{rgbwa.red(), rgbwa.green(), rgbwa.blue(), rgbwa.white(),
                                  rgbwa.amber(), rgbwa.level()}),
              (std::array<int, 6>{1, 2, 3, 4, 5, 6}));

    DaliMacro other = filledXyValue();
    other.fromPackedLegacy(colourHeader, 0xAB5);
    EXPECT_EQ(other.kind(), 7);
    EXPECT_EQ(other.byte(6), 0xB5);
    EXPECT_EQ(other.byte(7), 0xEE) << "only byte 6 is set";
    EXPECT_EQ(other.dimmingCurve(), 0);
}

TEST(DaliMacro, Packed32And64Forms)
{
    DaliMacro macro = filledXyValue();
    macro.fromPacked32(0x64420901); // byte 6 0x64, address 0x42, fade bit set with code 0, kind 1
    EXPECT_EQ(macro.interfaceId(), 1);
    EXPECT_EQ(macro.kind(), 1);
    EXPECT_EQ(macro.fadeTime(), 0);
    EXPECT_EQ(macro.address(), 0x42);
    EXPECT_EQ(macro.dimmingCurve(), 0);
    EXPECT_EQ(macro.commandByte(), 0x64);
    EXPECT_EQ(macro.byte(7), 0xEE);

    DaliMacro level;
    level.fromPacked64((quint64(0x80) << 32) | 0x00000002);
    EXPECT_EQ(level.kind(), 0);
    EXPECT_EQ(level.fadeTime(), DaliMacro::kKeepFadeTime);
    EXPECT_EQ(level.level(), 0x80);

    DaliMacro xy;
    xy.fromPacked64((quint64(10) << 52) | (quint64(20) << 44) | (quint64(30) << 36) | 0x0700);
    EXPECT_EQ(xy.kind(), 7);
    EXPECT_EQ(xy.x(), 2677);
    EXPECT_EQ(xy.y(), 20 * 255 + 127);
    EXPECT_EQ(xy.level(), 30);

    DaliMacro temperature;
    temperature.fromPacked64((quint64(66) << 44) | (quint64(77) << 36) | (quint64(1) << 32) | 0x0700);
    EXPECT_EQ(temperature.kind(), 8);
    EXPECT_EQ(temperature.level(), 77);
    EXPECT_EQ(temperature.temperatureValue(), 66u);

    // The 64-bit form has no RGBWA variant.
    DaliMacro other;
    other.fromPacked64((quint64(0x12) << 32) | 0x0700);
    EXPECT_EQ(other.kind(), 7);
    EXPECT_EQ(other.byte(6), 0x12);
}

TEST(DaliMacro, FadeTimeCodeBounds)
{
    // python3: [floor(0.5*sqrt(2**(X+1))*10)*10-1 for X in range(15)]
    const int bounds[] = {69, 99, 139, 199, 279, 399, 559, 799, 1129, 1599, 2259, 3199, 4519,
                          6399, 9049};
    for (int code = 0; code < 15; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(daliFadeTimeCode(bounds[code]), code);
        EXPECT_EQ(daliFadeTimeCode(bounds[code] + 1), code + 1);
    }
    EXPECT_EQ(daliFadeTimeCode(0), 0);
    EXPECT_EQ(daliFadeTimeCode(-500), 0);
    EXPECT_EQ(daliFadeTimeCode(std::numeric_limits<int>::max()), 15);
}

TEST(DaliMacro, CommandNames)
{
    EXPECT_EQ(Dali::daliCommandKindName(0), QStringLiteral("Direct Level"));
    EXPECT_EQ(Dali::daliCommandKindName(9), QStringLiteral("Set RGBWA Colour"));
    EXPECT_EQ(Dali::daliCommandKindName(10), QStringLiteral("Timing"));
    EXPECT_EQ(Dali::daliCommandKindName(11), QStringLiteral("Unknown"));
    EXPECT_EQ(Dali::daliCommandKindName(-1), QStringLiteral("Unknown"));

    const struct { int command; const char *name; } rows[] = {
        {0, "Off"}, {8, "Step up and on"}, {9, "Unknown"}, {112, "Set light regulation point"},
        {117, "Send luminance values (enable)"}, {118, "Send luminance values (disable)"},
        {119, "Send motion events (enable)"}, {120, "Send motion events (disable)"},
        {113, "Unknown"}, {-1, "Unknown"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.command);
        EXPECT_EQ(Dali::daliCommandName(row.command), QString::fromLatin1(row.name));
    }
}

TEST(LiveDaliQueue, KeyOrderAndSendDelay)
{
    const LiveDaliQueueKey a{-1, 9, 9};
    const LiveDaliQueueKey b{0, 0, 0};
    const LiveDaliQueueKey c{0, 0, 1};
    const LiveDaliQueueKey d{0, 1, 0};
    EXPECT_TRUE(liveDaliQueueKeyLess(a, b)) << "the number is signed and compared first";
    EXPECT_TRUE(liveDaliQueueKeyLess(b, c));
    EXPECT_TRUE(liveDaliQueueKeyLess(c, d));
    EXPECT_FALSE(liveDaliQueueKeyLess(d, c));
    EXPECT_FALSE(liveDaliQueueKeyLess(b, b));

    const struct { quint8 kind; int delayMs; } rows[] = {
        {0, 30}, {6, 30}, {7, 320}, {8, 220}, {9, 360}, {10, 30}, {255, 30},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.kind);
        DaliMacro macro;
        macro.setKind(row.kind);
        EXPECT_EQ(liveDaliCommandDelay(macro), row.delayMs);
    }
}

TEST(DaliMacroArchive, WritesTheFieldsOfItsKindAndReadsThemBack)
{
    DaliMacro level;
    level.setInterfaceId(0x0102);
    level.setFadeTime(5);
    level.setAddress(0x81);
    level.setDimmingCurve(1);
    level.setLevel(200);

    DaliMacro xy = level;
    xy.setXyColour(0xA1B2, 0xC3D4, 100, 10, 20, 30);

    DaliMacro wideTemperature = level;
    wideTemperature.setColourTemperature(10, 0x44332211, 1);
    DaliMacro byteTemperature = level;
    byteTemperature.setColourTemperature(10, 0x99, 0);
    DaliMacro noValueTemperature = level;
    noValueTemperature.setColourTemperature(10, 0x99, 3);

    DaliMacro rgbwa = level;
    rgbwa.setRgbwaColour(1, 2, 3, 4, 5, 6);

    DaliMacro unknownKind = level;
    unknownKind.setKind(12);

    const struct { const char *name; DaliMacro macro; QByteArray bytes; } rows[] = {
        {"direct level", level,
         QByteArray::fromHex("0102"      // interface id
                             "00"        // kind
                             "05"        // fade time
                             "81"        // address
                             "01"        // dimming curve
                             "c8")},     // level
        {"XY colour", xy, QByteArray::fromHex("0102 07 05 81 01" "a1b2 c3d4" "64" "0a 14 1e")},
        {"colour temperature, 32-bit", wideTemperature,
         QByteArray::fromHex("0102 08 05 81 01" "0a 01" "44332211")},
        {"colour temperature, one byte", byteTemperature,
         QByteArray::fromHex("0102 08 05 81 01" "0a 00" "99")},
        {"colour temperature, mode without value", noValueTemperature,
         QByteArray::fromHex("0102 08 05 81 01" "0a 03")},
        {"RGBWA colour", rgbwa, QByteArray::fromHex("0102 09 05 81 01" "01 02 03 04 05 06")},
        {"kind above 9 has no payload", unknownKind, QByteArray::fromHex("0102 0c 05 81 01")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(writtenBytes(row.macro).toHex(' '), row.bytes.toHex(' '));
        DaliMacro back;
        EXPECT_EQ(readBytes(row.bytes, back), 0);
        EXPECT_EQ(back, row.macro);
    }
}

TEST(DaliMacroArchive, CutStreamThrows)
{
    const QByteArray bytes = QByteArray::fromHex("0102 07 05 81 01 a1b2 c3d4 64 0a 14");
    DaliMacro macro;
    EXPECT_THROW(readBytes(bytes, macro), std::runtime_error);
}

// Older files are read with the layout of their format version: each row writes
// a hand-built stream as that version wrote it, followed by a marker byte that
// the read must leave in place.
TEST(DaliMacroArchive, ReadsTheLayoutsOfOlderVersions)
{
    using Writer = std::function<void(OutStream &)>;
    using Check = std::function<void(const DaliMacro &)>;
    const struct { const char *name; quint16 version; Writer write; Check check; } rows[] = {
        {"254: packed legacy form replaces the whole value", 254,
         [](OutStream &s) { s << quint32(0x50A07) << quint64(0); },
         [](const DaliMacro &m) {
             DaliMacro expected;
             expected.fromPackedLegacy(0x50A07, 0);
             EXPECT_EQ(m.byte(12), 0) << "no byte of the old value survives";
             EXPECT_EQ(m.interfaceId(), 7);
             EXPECT_EQ(m.kind(), 2);
             EXPECT_EQ(m.address(), 5);
             EXPECT_EQ(m, expected);
         }},
        {"259: one-byte XY without colour bytes", 259,
         [](OutStream &s) { s << quint8(3) << quint8(7) << quint8(2) << quint8(9) << quint8(10)
                              << quint8(20) << quint8(50); },
         [](const DaliMacro &m) {
             EXPECT_EQ(m.x(), 2677);
             EXPECT_EQ(m.y(), 20 * 255 + 127);
             EXPECT_EQ(m.level(), 50);
             EXPECT_EQ(m.red(), 0xEE) << "colour bytes keep their values";
         }},
        {"533: one-byte interface 255 is none; no dimming curve", 533,
         [](OutStream &s) { s << quint8(255) << quint8(0) << quint8(3) << quint8(4) << quint8(9); },
         [](const DaliMacro &m) {
             EXPECT_EQ(m.interfaceId(), DaliMacro::kNoInterface);
             EXPECT_EQ(m.fadeTime(), 3);
             EXPECT_EQ(m.address(), 4);
             EXPECT_EQ(m.dimmingCurve(), 0xEE) << "not read before 534";
             EXPECT_EQ(m.level(), 9);
         }},
        {"534: dimming curve read", 534,
         [](OutStream &s) { s << quint8(12) << quint8(1) << quint8(3) << quint8(4) << quint8(1)
                              << quint8(5); },
         [](const DaliMacro &m) {
             EXPECT_EQ(m.interfaceId(), 12);
             EXPECT_EQ(m.dimmingCurve(), 1);
             EXPECT_EQ(m.commandByte(), 5);
         }},
        {"600: one-byte XY with colour bytes", 600,
         [](OutStream &s) { s << quint8(3) << quint8(7) << quint8(2) << quint8(9) << quint8(0)
                              << quint8(10) << quint8(0) << quint8(50) << quint8(1) << quint8(2)
                              << quint8(3); },
         [](const DaliMacro &m) {
             EXPECT_EQ(m.x(), 2677);
             EXPECT_EQ(m.y(), 127);
             EXPECT_EQ(m.level(), 50);
             EXPECT_EQ(m.red(), 1);
             EXPECT_EQ(m.blue(), 3);
         }},
        {"655: 16-bit XY", 655,
         [](OutStream &s) { s << quint8(3) << quint8(7) << quint8(2) << quint8(9) << quint8(0)
                              << quint16(1000) << quint16(2000) << quint8(50) << quint8(1)
                              << quint8(2) << quint8(3); },
         [](const DaliMacro &m) {
             EXPECT_EQ(m.x(), 1000);
             EXPECT_EQ(m.y(), 2000);
         }},
        {"681: colour temperature without mode, one value byte", 681,
         [](OutStream &s) { s << quint8(3) << quint8(8) << quint8(2) << quint8(9) << quint8(0)
                              << quint8(70) << quint8(33); },
         [](const DaliMacro &m) {
             EXPECT_EQ(m.kind(), 8);
             EXPECT_EQ(m.level(), 70);
             EXPECT_EQ(m.temperatureMode(), 0);
             EXPECT_EQ(m.temperatureValue(), 33u);
         }},
        {"682: colour temperature mode 1", 682,
         [](OutStream &s) { s << quint8(3) << quint8(8) << quint8(2) << quint8(9) << quint8(0)
                              << quint8(70) << quint8(1) << quint32(6500); },
         [](const DaliMacro &m) {
             EXPECT_EQ(m.temperatureMode(), 1);
             EXPECT_EQ(m.temperatureValue(), 6500u);
         }},
        {"777: last version with a one-byte interface", 777,
         [](OutStream &s) { s << quint8(254) << quint8(11) << quint8(2) << quint8(9) << quint8(0); },
         [](const DaliMacro &m) {
             EXPECT_EQ(m.interfaceId(), 254);
             EXPECT_EQ(m.kind(), 11);
         }},
        {"778: 16-bit interface", 778,
         [](OutStream &s) { s << quint16(0x1234) << quint8(1) << quint8(2) << quint8(9) << quint8(0)
                              << quint8(4); },
         [](const DaliMacro &m) {
             EXPECT_EQ(m.interfaceId(), 0x1234);
             EXPECT_EQ(m.commandByte(), 4);
         }},
    };

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    constexpr quint8 kMarker = 0x5A;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = folder.filePath(QStringLiteral("dali.bin"));
        {
            BinaryOutStream out(row.version);
            out.open(path);
            row.write(out);
            out << kMarker;
            out.close();
        }
        BinaryInStream in;
        in.open(path, 780);
        ASSERT_EQ(in.version(), row.version);
        // Every byte set, so that bytes the layout does not read show.
        DaliMacro macro;
        macro.setInterfaceId(0xEEEE);
        macro.setAddress(0xEE);
        macro.setFadeTime(0xEE);
        macro.setDimmingCurve(0xEE);
        macro.setXyColour(0xEEEE, 0xEEEE, 0xEE, 0xEE, 0xEE, 0xEE);
        macro.read(in);
        row.check(macro);
        quint8 marker = 0;
        in >> marker;
        EXPECT_EQ(marker, kMarker) << "the read took exactly its own bytes";
    }
}

TEST(DaliFadeTime, StandardTableToOneDecimal)
{
    const float seconds[16] = {0.0f, 0.7f,  1.0f,  1.4f,  2.0f,  2.8f,  4.0f,  5.6f,
                               8.0f, 11.3f, 16.0f, 22.6f, 32.0f, 45.2f, 64.0f, 90.5f};
    for (int code = 0; code < 16; ++code)
        EXPECT_FLOAT_EQ(Dali::fadeTimeSeconds(code), seconds[code]) << code;
    EXPECT_EQ(Dali::fadeTimeMilliseconds(1), 700);
    EXPECT_EQ(Dali::fadeTimeMilliseconds(15), 90500);
    for (const int code : {-1, 16, 255, 1 << 20}) {
        EXPECT_EQ(Dali::fadeTimeSeconds(code), 0.0f) << code;
        EXPECT_EQ(Dali::fadeTimeMilliseconds(code), 0) << code;
    }
}
