// The trigger parameter record's operations: the stored form of its byte and
// wildcard lists (with the version-87 gate of the wildcard's range), the deep
// copy of its IO-module payload and its kind-dependent queries.

#include "components/lx_engine/programming/SerialString.h"
#include "components/lx_engine/programming/TriggerConditionData.h"
#include "components/lx_engine/programming/TriggerParameterLists.h"
#include "components/lx_engine/programming/TriggerWildcard.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <vector>

namespace {

const std::vector<TriggerWildcard> kWildcards = {{2, 3, 65535, 70000, 12}, {0, 0, 1, 0, 65535}};
const QByteArray kBytes = QByteArray::fromHex("410042ff");

QByteArray writtenLists(const QByteArray &bytes, const std::vector<TriggerWildcard> &wildcards)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(ArchiveRoundTrip::kMemoryVersion);
    stream.setDevice(&buffer);
    TriggerParameterLists::write(stream, bytes, wildcards);
    stream.setDevice(nullptr);
    return out;
}

IoMTriggerData somePayload()
{
    IoMTriggerData data;
    data.typeNumber = 3;
    data.instanceNumber = 41;
    data.properties.insert(QStringLiteral("speed"), 9);
    return data;
}

TriggerConditionData conditionOf(qint32 kind, qint32 p1, qint32 p2 = 0)
{
    TriggerConditionData data;
    data.setType(kind);
    data.setParameter(0, p1);
    data.setParameter(1, p2);
    return data;
}

} // namespace

TEST(TriggerParameterLists, GoldenBytes)
{
    const QByteArray expected = QByteArray::fromHex(
        "0006" "00000004" "41" "00" "42" "ff"                        // byte list
        "0006" "00000002"                                            // wildcard list
        "00a8" "02" "0003" "ffff" "00011170" "000c"                  // kind, position, length, range, variable
        "00a8" "00" "0000" "0001" "00000000" "ffff");
    EXPECT_EQ(writtenLists(kBytes, kWildcards).toHex(), expected.toHex());

    QByteArray bytes = "stale";
    std::vector<TriggerWildcard> wildcards(3);
    EXPECT_FALSE(ArchiveRoundTrip::readFailure(
        expected, [&](InStream &in) { TriggerParameterLists::read(in, bytes, wildcards); }));
    EXPECT_EQ(bytes, kBytes);
    EXPECT_EQ(wildcards, kWildcards);
}

TEST(TriggerParameterLists, TextRoundTrip)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lists.txt"));
    {
        TextOutStream out(ArchiveRoundTrip::kFileVersion);
        out.open(path);
        TriggerParameterLists::write(out, kBytes, kWildcards);
        TriggerParameterLists::write(out, QByteArray(), {});
        out.close();
    }
    TextInStream in;
    in.open(path, ArchiveRoundTrip::kFileVersion);
    QByteArray bytes;
    std::vector<TriggerWildcard> wildcards;
    TriggerParameterLists::read(in, bytes, wildcards);
    EXPECT_EQ(bytes, kBytes);
    EXPECT_EQ(wildcards, kWildcards);
    TriggerParameterLists::read(in, bytes, wildcards);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(wildcards.empty());
    in.close();

    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(kWildcards[0]), kWildcards[0]);
}

TEST(TriggerParameterLists, WildcardRangeArrivesWithVersion87)
{
    struct Case
    {
        quint16 version;
        bool storesRange;
    };
    for (const Case c : {Case{86, false}, Case{87, true}}) {
        SCOPED_TRACE(c.version);
        LegacyStreamBuilder old(c.version);
        old.begin(StreamCode::Vector) << quint32(1) << quint8(7);
        old.end(StreamCode::Vector);
        old.begin(StreamCode::Vector) << quint32(2);
        for (const quint8 kind : {quint8(1), quint8(4)}) {
            old.begin(TriggerWildcard::kRecordTag) << kind << quint16(5) << quint16(6);
            if (c.storesRange)
                old << quint32(99);
            old << quint16(8);
            old.end(TriggerWildcard::kRecordTag);
        }
        old.end(StreamCode::Vector);

        QByteArray bytes;
        std::vector<TriggerWildcard> wildcards{{9, 9, 9, 1234, 9}};
        old.read([&](InStream &in) { TriggerParameterLists::read(in, bytes, wildcards); });
        EXPECT_EQ(bytes, QByteArray(1, 7));
        ASSERT_EQ(wildcards.size(), 2u);
        for (const TriggerWildcard &wildcard : wildcards) {
            EXPECT_EQ(wildcard.range, c.storesRange ? 99u : 0u);
            EXPECT_EQ(wildcard.position, 5);
            EXPECT_EQ(wildcard.length, 6);
            EXPECT_EQ(wildcard.variableIndex, 8);
        }
        EXPECT_EQ(wildcards[1].kind, 4);
    }
}

TEST(TriggerParameterLists, DamagedCountsFailTheLoad)
{
    struct Case
    {
        const char *name;
        const char *hex;
        const char *message;
    };
    const std::vector<Case> cases = {
        {"byte count above the limit", "0006" "01000001", "Stored count 16777217 in element vector exceeds the limit of 16777216"},
        {"wildcard count above the limit", "0006" "00000000" "0006" "ffffffff",
         "Stored count 4294967295 in element vector exceeds the limit of 16777216"},
        {"byte list cut short", "0006" "00000005" "0102", nullptr},
        {"wildcard under another tag", "0006" "00000000" "0006" "00000001" "00a9", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes;
        std::vector<TriggerWildcard> wildcards;
        const std::optional<std::string> failure = ArchiveRoundTrip::readFailure(
            QByteArray::fromHex(c.hex), [&](InStream &in) { TriggerParameterLists::read(in, bytes, wildcards); });
        ASSERT_TRUE(failure.has_value());
        if (c.message)
            EXPECT_EQ(*failure, c.message);
    }
}

TEST(TriggerConditionData, DefaultRecord)
{
    const TriggerConditionData data;
    EXPECT_EQ(data.type(), 23);
    EXPECT_EQ(data.source().type, 255);
    EXPECT_EQ(data.source().number, 0);
    EXPECT_EQ(data.ioModuleData(), nullptr);
    EXPECT_EQ(data.parameters(), (std::array<qint32, 5>{}));
    EXPECT_TRUE(data.dataString().bytes().isEmpty());
    EXPECT_TRUE(data.dataString().wildcards().empty());

    const TriggerConditionData copy = data;
    EXPECT_EQ(copy.ioModuleData(), nullptr);
    EXPECT_EQ(copy, data);
}

TEST(TriggerConditionData, CopiesOwnTheirPayload)
{
    TriggerConditionData source = conditionOf(TriggerConditionData::kIoModule, 0);
    source.setIoModuleData(somePayload());

    // Construction, assignment onto a record without payload and onto one with
    // another payload: each gets an equal payload of its own.
    TriggerConditionData constructed(source);
    TriggerConditionData assignedEmpty;
    assignedEmpty = source;
    TriggerConditionData assignedFull;
    IoMTriggerData other;
    other.instanceNumber = 2;
    assignedFull.setIoModuleData(other);
    assignedFull = source;
    for (TriggerConditionData *copy : {&constructed, &assignedEmpty, &assignedFull}) {
        ASSERT_NE(copy->ioModuleData(), nullptr);
        EXPECT_NE(copy->ioModuleData(), source.ioModuleData());
        EXPECT_EQ(*copy->ioModuleData(), somePayload());
        EXPECT_EQ(*copy, source);
    }

    IoMTriggerData changed = somePayload();
    changed.properties.insert(QStringLiteral("speed"), 10);
    constructed.setIoModuleData(changed);
    EXPECT_EQ(*source.ioModuleData(), somePayload());
    EXPECT_FALSE(constructed == source);

    // A source without payload releases the target's.
    assignedFull = TriggerConditionData();
    EXPECT_EQ(assignedFull.ioModuleData(), nullptr);
    TriggerConditionData self = source;
    self = *&self;
    EXPECT_EQ(self, source);
}

TEST(TriggerConditionData, KindDependentTargets)
{
    struct Case
    {
        const char *name;
        TriggerConditionData data;
        qint32 dali;
        qint32 group;
    };
    const std::vector<Case> cases = {
        {"bus power: all of P1", conditionOf(13, 0x12345, 4), 0x12345, -1},
        {"bus power: P1 negative as stored", conditionOf(13, -7), -7, -1},
        {"ballast errors: low 16 bits", conditionOf(14, 0x7FFF0003, 4), 3, -1},
        {"ballast errors: 65535 means none", conditionOf(14, 0x0001FFFF), -1, -1},
        {"timeline running", conditionOf(0, 5, 6), -1, 6},
        {"timeline onstage", conditionOf(1, 5, -1), -1, -1},
        {"scene onstage", conditionOf(15, 5, 9), -1, 9},
        {"real time has neither", conditionOf(2, 5, 9), -1, -1},
        {"unknown kind has neither", conditionOf(99, 13, 9), -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.data.daliInterfaceId(), c.dali);
        EXPECT_EQ(c.data.playbackGroupId(), c.group);
    }
}

TEST(TriggerConditionData, PayloadWordsAndSmallQueries)
{
    TriggerConditionData data;
    EXPECT_EQ(data.ioModuleFlags(), -1);
    EXPECT_EQ(data.ioModuleTypeWord(), 65535);
    data.setIoModuleData(somePayload());
    EXPECT_EQ(data.ioModuleFlags(), 41);
    EXPECT_EQ(data.ioModuleTypeWord(), 3);
    data.clearIoModuleData();
    EXPECT_EQ(data.ioModuleFlags(), -1);

    struct Pair
    {
        qint32 a, b;
        bool binary;
    };
    for (const Pair p : {Pair{0, 0, true}, Pair{1, 0, true}, Pair{0, 1, true}, Pair{1, 1, true}, Pair{2, 1, false},
                         Pair{1, -1, false}, Pair{-2147483647 - 1, 0, false}}) {
        SCOPED_TRACE(testing::Message() << p.a << ", " << p.b);
        EXPECT_EQ(TriggerConditionData::bothBinary(p.a, p.b), p.binary);
    }

    EXPECT_TRUE(TriggerConditionData::isTouchButtonKind(21));
    EXPECT_FALSE(TriggerConditionData::isTouchButtonKind(20));
    EXPECT_FALSE(TriggerConditionData::isTouchButtonKind(22));

    EXPECT_EQ(TriggerConditionData::controllerText(0), QStringLiteral("???"));
    EXPECT_EQ(TriggerConditionData::controllerText(12), QStringLiteral("Controller 12"));
    EXPECT_EQ(TriggerConditionData::controllerText(-2), QStringLiteral("Controller -2"));
}

TEST(SerialString, HoldsBytesAndWildcards)
{
    SerialString text;
    text.setBytes(kBytes);
    text.setWildcards(kWildcards);
    const SerialString copy = text;
    EXPECT_EQ(copy, text);
    EXPECT_EQ(copy.wildcards(), kWildcards);
    text.setWildcards({});
    EXPECT_FALSE(copy == text);
}
