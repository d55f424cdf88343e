// The look element: its packed layout, typed accessors, time packing, stored
// form at every version gate, and the compact time code it stores.

#include "components/lx_engine/programming/CompactTime.h"
#include "components/lx_engine/programming/Lkel.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>

#include <limits>

namespace {

// Every field set to a distinct value, in the layout of the other types.
Lkel fullElement()
{
    Lkel lkel;
    lkel.setElement(0x0102);
    lkel.setLowByte(0x03);
    lkel.setValue12(0x456);
    lkel.setType(0);
    lkel.setValue16(0x789A);
    lkel.setNibble28(0xB);
    lkel.setFlags5(0x1C);
    lkel.setCurve5(0x15);
    lkel.setAux8(0x11);
    lkel.setMantissa(0x123);
    lkel.setSecond12(0x456);
    lkel.setFirst12(0x789);
    lkel.setExponent(2);
    lkel.setMode3(5);
    lkel.setNibble12(0xC);
    lkel.setNibble16(0xD);
    lkel.setSpreadFadeCode(0x1234);
    lkel.setSpreadDelayCode(0x5678);
    return lkel;
}

QByteArray savedBytes(const Lkel &lkel)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(780);
    stream.setDevice(&buffer);
    lkel.save(stream);
    stream.setDevice(nullptr);
    return bytes;
}

Lkel loadedFrom(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream stream;
    stream.setDevice(&buffer);
    Lkel lkel;
    lkel.load(stream);
    EXPECT_TRUE(buffer.atEnd());
    stream.setDevice(nullptr);
    return lkel;
}

} // namespace

TEST(CompactTime, RangeEdges)
{
    struct Case
    {
        qint32 time;
        quint16 code;
        qint32 decoded;
    };
    const Case cases[] = {
        {0, 0x0000, 0},
        {8191, 0x1FFF, 8191},
        {8192, 0x2000, 8190}, // the ranges overlap: rounds down
        {90109, 0x3FFF, 90100},
        {90110, 0x4000, 90090},
        {1728489, 0x7FFF, 1728390},
        {1728490, 0x8000, 1728090},
        {34496089, 0xFFFF, 34495090},
        {40000000, 0xFFFF, 34495090},
        {std::numeric_limits<qint32>::max(), 0xFFFF, 34495090},
        {-5, 0x0000, 0}, // hostile: a negative time counts as none
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(encodeCompactTime(c.time), c.code);
        EXPECT_EQ(decodeCompactTime(c.code), c.decoded);
        EXPECT_LE(decodeCompactTime(encodeCompactTime(c.time)), std::max(c.time, 0));
    }
}

TEST(Lkel, ZeroElementAndPackedWords)
{
    const Lkel zero;
    EXPECT_EQ(zero.word0() | zero.word1() | zero.word2() | zero.word3(), 0u);
    EXPECT_EQ(zero.spreadFade(), 0);
    EXPECT_EQ(zero.spreadDelay(), 0);
    EXPECT_EQ(sizeof(Lkel), 20u);

    const Lkel lkel = fullElement();
    EXPECT_EQ(lkel.word0(), 0xB4560102u);
    EXPECT_EQ(lkel.word1(), 0x789AC003u);
    EXPECT_EQ(lkel.word2(), 0x123D55BCu);
    EXPECT_EQ(lkel.word3(), 0x78945611u);

    // A value wider than its field is cut to the field's bits and leaves the
    // neighbours alone.
    Lkel cut = lkel;
    cut.setType(0x1F);
    EXPECT_EQ(cut.type(), 0xF);
    EXPECT_EQ(cut.lowByte(), 0x03);
    EXPECT_EQ(cut.nibble12(), 0xC);
}

TEST(Lkel, TypedAccessorsFollowTheType)
{
    struct Case
    {
        quint8 type;
        qint64 primary;
        qint64 secondary;
        quint8 mode;
        quint8 variant;
        quint8 curve;
        quint8 combined;
    };
    // mantissa 0x123 (291), second12 0x456 (1110), first12 0x789 (1929),
    // exponent 2, mode3 5, nibble12 0xC, curve5 0x15, nibble16 0xD, aux8 0x11.
    const Case cases[] = {
        {0, 192900, 111000, 5, 0xC, 0x15, 0x11},
        {5, 1929, 111000, 5, 0xC, 0x15, 0x11}, // first12 unscaled
        {6, 29100, 0, 0, 0, 0x15, 0x11},
        {9, 29100, 0, 0, 0, 0, 0xCD},
        {10, 29100, 0, 0, 0, 0, 0xCD},
        {11, 192900, 111000, 5, 0xC, 0x15, 0x11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.type));
        Lkel lkel = fullElement();
        lkel.setType(c.type);
        EXPECT_EQ(lkel.scaledMantissa(), 29100);
        EXPECT_EQ(lkel.primaryTime(), c.primary);
        EXPECT_EQ(lkel.secondaryTime(), c.secondary);
        EXPECT_EQ(lkel.mode(), c.mode);
        EXPECT_EQ(lkel.variant(), c.variant);
        EXPECT_EQ(lkel.curve(), c.curve);
        EXPECT_EQ(lkel.combinedByte(), c.combined);
    }

    Lkel colour;
    colour.setType(9);
    colour.setCombinedByte(0xA7);
    EXPECT_EQ(colour.nibble12(), 0xA);
    EXPECT_EQ(colour.nibble16(), 0x7);
    EXPECT_EQ(colour.aux8(), 0);
    Lkel other;
    other.setCombinedByte(0xA7);
    EXPECT_EQ(other.aux8(), 0xA7);
    EXPECT_EQ(other.combinedByte(), 0xA7);
}

TEST(Lkel, IndexAccessorsAnswerTheirTypesAndStopOnOthers)
{
    Lkel lkel;
    lkel.setValue16(77);
    lkel.setType(Lkel::LKEL_REFERENCE);
    EXPECT_EQ(lkel.referenceIndex(), 77);
    lkel.setType(Lkel::LKEL_FRAME_REF);
    EXPECT_EQ(lkel.frameIndex(), 77);
    lkel.setType(Lkel::LKEL_SEQUENCE_REF);
    EXPECT_EQ(lkel.sequenceIndex(), 77);
    lkel.setType(Lkel::LKEL_FLICKER_COLOUR);
    EXPECT_EQ(lkel.sequenceIndex(), 77);
    lkel.setType(8);
    EXPECT_EQ(lkel.level(), 77);

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Lkel reference;
    reference.setType(Lkel::LKEL_REFERENCE);
    EXPECT_DEATH(reference.level(), "Trap: 'getType.. == LKEL_REFERENCE .. getType.. == LKEL_FRAME_REF");
    EXPECT_DEATH(reference.frameIndex(), "Assert: 'getType.. == LKEL_FRAME_REF' is FALSE");
    EXPECT_DEATH(reference.sequenceIndex(),
                 "Assert: 'getType.. == LKEL_SEQUENCE_REF .. getType.. == LKEL_FLICKER_COLOUR' is FALSE");
    Lkel level;
    level.setType(1);
    EXPECT_DEATH(level.referenceIndex(), "Assert: 'getType.. == LKEL_REFERENCE' is FALSE");
}

TEST(Lkel, SetTimesPacksWithTheSharedExponent)
{
    struct Case
    {
        const char *what;
        quint8 type;
        qint32 a, b, c;
        quint16 mantissa, second12, first12;
        quint8 exponent;
    };
    const Case cases[] = {
        {"fits", 0, 4095, 10, 20, 4095, 10, 20, 0},
        {"largest of three scales all", 0, 10, 40960, 500, 0, 409, 5, 2},
        {"int32 max", 0, std::numeric_limits<qint32>::max(), 0, 0, 2147, 0, 0, 6},
        {"sequence: c unscaled", 5, 5000, 300, 1234, 500, 30, 1234, 1},
        {"sequence: larger of a and b", 5, 10, 4096, 9, 1, 409, 9, 1},
        {"sequence: c limited", 5, 1, 1, 70000, 1, 1, 4095, 0},
        {"mantissa only", 6, 50000, 7, 7, 500, 0xAB, 0xCDE, 2},
        {"mantissa only", 12, 4096, 7, 7, 409, 0xAB, 0xCDE, 1},
        {"negative counts as 0", 0, -1, -4096, 3, 0, 0, 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Lkel lkel;
        lkel.setType(c.type);
        lkel.setExponent(7); // restarted at 0
        lkel.setSecond12(0xAB);
        lkel.setFirst12(0xCDE);
        lkel.setTimes(c.a, c.b, c.c);
        EXPECT_EQ(lkel.mantissa(), c.mantissa);
        if (c.type != 12) { // type 12 keeps a whole int32 in word 3
            EXPECT_EQ(lkel.second12(), c.second12);
            EXPECT_EQ(lkel.first12(), c.first12);
        }
        EXPECT_EQ(lkel.exponent(), c.exponent);
    }
}

TEST(Lkel, SpreadTimesStoreCompactCodes)
{
    Lkel lkel;
    lkel.setSpreadFade(8192);
    lkel.setSpreadDelay(100);
    EXPECT_EQ(lkel.spreadFade(), 0x2000);
    EXPECT_EQ(lkel.spreadDelay(), 100);
}

TEST(Lkel, CurrentFormGoldenBytesAndRoundTrips)
{
    const Lkel lkel = fullElement();
    const QByteArray expected = QByteArray::fromHex("0102" "03" "0456" "00" "789a" "0b" "1c" "15"
                                                    "11" "0123" "0456" "0789"
                                                    "02" "05" "0c" "0d" "1234" "5678");
    EXPECT_EQ(savedBytes(lkel).toHex(), expected.toHex());

    // Each layout of word 3 through binary and text.
    for (const quint8 type : {quint8(0), quint8(4), quint8(6), quint8(9), quint8(11), quint8(12)}) {
        SCOPED_TRACE(int(type));
        Lkel typed = lkel;
        typed.setType(type);
        typed.setWord3(0x89ABCDEFu);
        EXPECT_EQ(loadedFrom(savedBytes(typed)), typed);
        EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(typed), typed);
    }
}

TEST(Lkel, OlderFormsAtEveryGate)
{
    struct Case
    {
        quint16 version;
        quint8 type;
        // Expected after loading.
        quint8 nibble12, mode3, curve5, nibble16, exponent;
        quint16 value16;
        quint8 aux8;
        quint16 spreadDelay;
    };
    // Stored: value16 0x1234, curve5 9, exponent 3, mode3 6, nibble12 0xA,
    // nibble16 0x5 (when held), aux8 0x22 (types without wide word 3), spread
    // delay 300.
    const Case cases[] = {
        // Type 6: nibble fields packed into value16 up to 56 and in 62.
        {56, 6, 4, 3, 4, 1, 3, 255, 0, 300},
        {57, 6, 0xA, 6, 9, 5, 3, 0x1234, 0, 300},
        {61, 6, 0xA, 6, 9, 5, 3, 0x1234, 0, 300},
        {62, 6, 4, 3, 4, 1, 3, 255, 0, 300},
        {63, 6, 0xA, 6, 9, 5, 3, 0x1234, 0, 300},
        // Type 11: aux8 and spread delay swapped before 146 and in 150; the
        // delay is limited to a byte.
        {56, 11, 0xA, 6, 9, 0, 3, 0x1234, 255, 0x22},
        {145, 11, 0xA, 6, 9, 5, 3, 0x1234, 255, 0x22},
        {146, 11, 0xA, 6, 9, 5, 3, 0x1234, 0x22, 300},
        {150, 11, 0xA, 6, 9, 5, 3, 0x1234, 255, 0x22},
        {151, 11, 0xA, 6, 9, 5, 3, 0x1234, 0x22, 300},
        // Types 9 and 10: variant split over exponent and mode3 up to 388
        // and in 400-403.
        {388, 9, 14, 2, 9, 5, 0, 0x1234, 0, 300},
        {389, 9, 0xA, 6, 9, 5, 3, 0x1234, 0, 300},
        {399, 10, 0xA, 6, 9, 5, 3, 0x1234, 0, 300},
        {400, 10, 14, 2, 9, 5, 0, 0x1234, 0, 300},
        {403, 9, 14, 2, 9, 5, 0, 0x1234, 0, 300},
        {404, 9, 0xA, 6, 9, 5, 3, 0x1234, 0, 300},
        // Other types are read as stored at every version.
        {50, 0, 0xA, 6, 9, 0, 3, 0x1234, 0x22, 300},
        {780, 0, 0xA, 6, 9, 5, 3, 0x1234, 0x22, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "v" << c.version << " type " << int(c.type));
        LegacyStreamBuilder old(c.version);
        old.begin(Lkel::kRecordTag);
        old << quint16(40) << quint8(7) << quint16(0x321) << c.type << quint16(0x1234) << quint8(2) << quint8(3)
            << quint8(9);
        switch (c.type) {
        case 6:
            old << quint16(100) << quint8(1) << quint8(2) << quint8(3) << quint8(4);
            break;
        case 9:
        case 10:
            old << quint16(100) << qint16(-1) << qint16(2);
            break;
        default:
            old << quint8(0x22) << quint16(100) << quint16(200) << quint16(300);
            break;
        }
        old << quint8(3) << quint8(6) << quint8(0xA);
        if (c.version > 56 && c.version != 62)
            old << quint8(5);
        old << quint16(77) << quint16(300);
        old.end(Lkel::kRecordTag);
        const Lkel lkel = old.loadRecord<Lkel>();

        EXPECT_EQ(lkel.element(), 40);
        EXPECT_EQ(lkel.type(), c.type);
        EXPECT_EQ(lkel.mantissa(), 100);
        EXPECT_EQ(lkel.nibble12(), c.nibble12);
        EXPECT_EQ(lkel.mode3(), c.mode3);
        EXPECT_EQ(lkel.curve5(), c.curve5);
        EXPECT_EQ(lkel.nibble16(), c.nibble16);
        EXPECT_EQ(lkel.exponent(), c.exponent);
        EXPECT_EQ(lkel.value16(), c.value16);
        if (c.type != 6 && c.type != 9 && c.type != 10) {
            EXPECT_EQ(lkel.aux8(), c.aux8);
        }
        EXPECT_EQ(lkel.spreadFade(), 77);
        EXPECT_EQ(lkel.spreadDelay(), c.spreadDelay);
    }
}
