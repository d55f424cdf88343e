#include "zephon_core/util/MidiMessage.h"

#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace {

MidiMessage message(quint8 kind, quint8 channel, std::initializer_list<quint8> data)
{
    MidiMessage m;
    m.setKind(kind);
    m.setChannel(channel);
    m.setData(data.size(), data.begin());
    return m;
}

MscCue number(int integer, int fraction)
{
    MscCue cue;
    cue.value = (integer << 16) | fraction;
    return cue;
}

std::vector<quint8> bytes(std::initializer_list<quint8> list)
{
    return std::vector<quint8>(list);
}

QByteArray writtenBytes(const MidiMessage &m)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(0xFFFF);
    out.setDevice(&buffer);
    m.write(out);
    out.setDevice(nullptr);
    return buffer.data();
}

// Returns the number of bytes left unread.
qint64 readBytes(const QByteArray &bytes, MidiMessage &m)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in;
    in.setDevice(&buffer);
    m.read(in);
    return buffer.bytesAvailable();
}

} // namespace

TEST(MidiMessage, EqualityMatchesAnyChannelExceptForSystemMessages)
{
    const MidiMessage onAny = message(1, MidiMessage::kAnyChannel, {60, 100});
    const MidiMessage onThree = message(1, 3, {60, 100});
    const MidiMessage onFour = message(1, 4, {60, 100});
    EXPECT_EQ(onAny, onThree);
    EXPECT_EQ(onThree, onAny);
    EXPECT_FALSE(onThree == onFour);
    EXPECT_FALSE(onThree == message(0, 3, {60, 100})) << "Note Off against Note On";
    EXPECT_FALSE(onThree == message(1, 3, {60})) << "shorter data";
    EXPECT_FALSE(onThree == message(1, 3, {60, 101}));

    // Kind 7: the channel is part of the status byte; 255 is no wildcard.
    EXPECT_FALSE(message(7, 0, {1}) == message(7, 2, {1}));
    EXPECT_FALSE(message(7, 255, {1}) == message(7, 2, {1}));
    EXPECT_EQ(message(7, 2, {1}), message(7, 2, {1}));
}

TEST(MidiMessage, PlaceholdersAndData)
{
    MidiMessage m = message(3, 0, {7, 0x7F});
    EXPECT_FALSE(m.hasPlaceholders());
    m.setData(3, bytes({7, 0xA8, 0}).data());
    EXPECT_TRUE(m.hasPlaceholders());
    m.setData(0, nullptr);
    EXPECT_TRUE(m.data().empty());
    EXPECT_EQ(MidiMessage().kind(), MidiMessage::kNotSet);
}

TEST(MidiMessage, RegisteredAsValueTypeWithoutFactory)
{
    EXPECT_EQ(Archive::typeNameOf(MidiMessage::kTypeCode), QStringLiteral("MidiMessage"));
    EXPECT_EQ(Archive::typeCodeOf(QStringLiteral("MidiMessage")), 163);
    try {
        Archive::makeObject(MidiMessage::kTypeCode);
        ADD_FAILURE() << "a value type has no factory";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Trying to make an abstract object, id 163");
    }
}

TEST(MscCommand, BuildGoWithCueAndList)
{
    MidiMessage m;
    buildMscCommand(m, 1, 1, Msc::kGo, number(5, 5000), number(2, 0));
    EXPECT_EQ(m.kind(), 7);
    EXPECT_EQ(m.channel(), 0);
    EXPECT_EQ(m.data(), bytes({0x7F,             // universal real time
                               0x01,             // device id
                               0x02,             // MIDI Show Control
                               0x01,             // command format
                               0x01,             // GO
                               '5', '.', '5',    // cue 5.5
                               0x00,             // separator
                               '2'}));           // cue list 2

    quint8 device = 0, format = 0, command = 0;
    MscCue cue, list;
    ASSERT_TRUE(parseMscCommand(m, device, format, command, cue, list));
    EXPECT_EQ(device, 1);
    EXPECT_EQ(format, 1);
    EXPECT_EQ(command, Msc::kGo);
    EXPECT_EQ(cue.value, 0x51388);
    EXPECT_EQ(list.value, 2 << 16);
}

TEST(MscCommand, StopCarriesNoCueList)
{
    MidiMessage m;
    buildMscCommand(m, 0x7F, 0x10, Msc::kStop, number(12, 500), number(9, 0));
    EXPECT_EQ(m.data(), bytes({0x7F, 0x7F, 0x02, 0x10, 0x02, '1', '2', '.', '0', '5'}));

    quint8 device = 0, format = 0, command = 0;
    MscCue cue;
    MscCue list = number(77, 0);
    ASSERT_TRUE(parseMscCommand(m, device, format, command, cue, list));
    EXPECT_EQ(cue.value, (12 << 16) | 500);
    EXPECT_EQ(list.value, 77 << 16) << "a missing field leaves its output alone";
}

TEST(MscCommand, VariableCues)
{
    MscCue variable;
    variable.value = MscCue::kVariable;
    variable.type = 0x20;
    variable.width = 3; // not carried
    variable.variable = 4;
    MidiMessage m;
    buildMscCommand(m, 1, 1, Msc::kGo, variable, number(3, 0));
    EXPECT_EQ(m.data(), bytes({0x7F, 1, 0x02, 1, 1, 0xA4, 0x00, '3'}));
    EXPECT_TRUE(m.hasPlaceholders());

    // 0xA8: type "d" (0x20), width 2, variable 1 (stored as 0).
    m.setData(7, bytes({0x7F, 1, 0x02, 1, 1, 0xA8, 0xC1}).data());
    quint8 device = 0, format = 0, command = 0;
    MscCue cue, list;
    ASSERT_TRUE(parseMscCommand(m, device, format, command, cue, list));
    EXPECT_EQ(cue.value, MscCue::kVariable);
    EXPECT_EQ(cue.type, 0x20);
    EXPECT_EQ(cue.width, 2);
    EXPECT_EQ(cue.variable, 0);
    // A second placeholder right after the first, without a separator.
    EXPECT_EQ(list.value, MscCue::kVariable);
    EXPECT_EQ(list.type, 0x40);
    EXPECT_EQ(list.variable, 1);
}

TEST(MscCommand, ParsesCueNumberTexts)
{
    const struct { const char *name; std::vector<quint8> fields; qint32 cue; qint32 list; } rows[] = {
        {"fraction .05", bytes({'1', '.', '0', '5'}), (1 << 16) | 500, -7},
        {"six fraction digits keep four", bytes({'1', '.', '2', '3', '4', '5', '6', '7'}),
         (1 << 16) | 2345, -7},
        {"trailing dot", bytes({'4', '.'}), 4 << 16, -7},
        {"leading dot", bytes({'.', '5'}), 5000, -7},
        {"several separators", bytes({'1', 0, 0, 0, '2'}), 1 << 16, 2 << 16},
        {"a second dot ends the field", bytes({'1', '.', '2', '.', '3'}), (1 << 16) | 2000, 3000},
        {"third field ignored", bytes({'1', 0, '2', 0, '3'}), 1 << 16, 2 << 16},
        {"placeholder ends a number", bytes({'8', 0x80}), 8 << 16, -1},
        {"largest integer part", bytes({'6', '5', '5', '3', '5', '.', '9', '9', '9', '9'}),
         qint32(0xFFFF270Fu), -7},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<quint8> data = bytes({0x7F, 1, 0x02, 1, Msc::kGo});
        data.insert(data.end(), row.fields.begin(), row.fields.end());
        MidiMessage m = message(7, 0, {});
        m.setData(data.size(), data.data());
        quint8 device = 0, format = 0, command = 0;
        MscCue cue, list;
        list.value = -7;
        ASSERT_TRUE(parseMscCommand(m, device, format, command, cue, list));
        EXPECT_EQ(cue.value, row.cue);
        EXPECT_EQ(list.value, row.list);
    }
}

TEST(MscCommand, RefusesMessagesThatAreNotShowControlCommands)
{
    const struct { const char *name; std::vector<quint8> data; bool headerRead; } rows[] = {
        {"empty", {}, false},
        {"four bytes", bytes({0x7F, 1, 0x02, 1}), false},
        {"not universal real time", bytes({0x7E, 1, 0x02, 1, 1}), false},
        {"another real-time sub-id", bytes({0x7F, 1, 0x01, 1, 1}), false},
        {"command 0", bytes({0x7F, 1, 0x02, 1, 0}), true},
        {"command 4 (TIMED_GO)", bytes({0x7F, 1, 0x02, 1, 4, '1'}), true},
        {"command 10", bytes({0x7F, 1, 0x02, 1, 10}), true},
        {"command 0x7F", bytes({0x7F, 1, 0x02, 1, 0x7F, '1'}), true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        MidiMessage m = message(7, 0, {});
        m.setData(row.data.size(), row.data.data());
        quint8 device = 0xEE, format = 0xEE, command = 0xEE;
        MscCue cue = number(9, 0), list = number(9, 0);
        EXPECT_FALSE(parseMscCommand(m, device, format, command, cue, list));
        EXPECT_EQ(cue.value, 9 << 16);
        EXPECT_EQ(list.value, 9 << 16);
        if (row.headerRead)
            EXPECT_EQ(command, row.data[4]);
        else
            EXPECT_EQ(command, 0xEE);
    }

    // The accepted commands, with and without fields.
    for (quint8 accepted : {Msc::kGo, Msc::kStop, Msc::kResume, Msc::kGoOff}) {
        SCOPED_TRACE(int(accepted));
        MidiMessage m = message(7, 0, {0x7F, 1, 0x02, 1, accepted});
        quint8 device = 0, format = 0, command = 0;
        MscCue cue = number(9, 0), list = number(9, 0);
        EXPECT_TRUE(parseMscCommand(m, device, format, command, cue, list));
        EXPECT_EQ(cue.value, 9 << 16);
    }
}

TEST(MscCommand, FormatCueNumberTextAndCut)
{
    const struct { qint32 value; const char *text; } rows[] = {
        {0, "0"}, {5 << 16, "5"}, {(5 << 16) | 5000, "5.5"}, {(1 << 16) | 500, "1.05"},
        {(1 << 16) | 1234, "1.1234"}, {(1 << 16) | 1, "1.0001"}, {qint32(0xFFFF0000u), "65535"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        char buffer[16];
        const int length = formatCueNumber(buffer, buffer + sizeof buffer, row.value);
        EXPECT_EQ(std::string(buffer, size_t(length)), row.text);
    }

    // Cut at the buffer's end; the result is still the whole text's length.
    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(formatCueNumber(small, small + 3, (12 << 16) | 3400), 5);
    EXPECT_EQ(std::string(small, 4), "12.x");
    EXPECT_EQ(formatCueNumber(small, small, 5 << 16), 1);
}

TEST(MidiMessageArchive, GoldenBytesReadBack)
{
    const MidiMessage noteOn = message(1, 3, {60, 0xA8});
    const QByteArray golden = QByteArray::fromHex("01"         // kind: Note On
                                                 "03"          // channel
                                                 "0006"        // "vector" element
                                                 "00000002"    // byte count
                                                 "3c a8");     // data
    EXPECT_EQ(writtenBytes(noteOn).toHex(' '), golden.toHex(' '));

    MidiMessage back = message(7, 2, {1, 2, 3, 4});
    EXPECT_EQ(readBytes(golden, back), 0);
    EXPECT_EQ(back.kind(), 1);
    EXPECT_EQ(back.channel(), 3);
    EXPECT_EQ(back.data(), bytes({60, 0xA8}));

    // An empty message replaces the data it is read into.
    const MidiMessage empty = message(7, 0, {});
    EXPECT_EQ(writtenBytes(empty).toHex(), QByteArray("0700000600000000"));
    EXPECT_EQ(readBytes(writtenBytes(empty), back), 0);
    EXPECT_TRUE(back.data().empty());

    MidiMessage show;
    buildMscCommand(show, 1, 1, Msc::kGo, number(5, 5000), number(2, 0));
    MidiMessage showBack;
    readBytes(writtenBytes(show), showBack);
    EXPECT_EQ(showBack, show);
}

TEST(MidiMessageArchive, RefusesDamagedStreams)
{
    const struct { const char *name; QByteArray bytes; const char *error; } rows[] = {
        {"fewer data bytes than announced", QByteArray::fromHex("0103 0006 00000005 3c64"),
         "Error reading from file"},
        {"hostile count", QByteArray::fromHex("0103 0006 ffffffff 3c64"),
         "MIDI message data too long"},
        {"wrong element", QByteArray::fromHex("0103 0007 00000002 3c64"), nullptr},
        {"cut before the element", QByteArray::fromHex("01"), "Error reading from file"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        MidiMessage m;
        try {
            readBytes(row.bytes, m);
            ADD_FAILURE() << "read succeeded";
        } catch (const std::runtime_error &e) {
            if (row.error)
                EXPECT_STREQ(e.what(), row.error);
            else
                EXPECT_NE(std::string(e.what()).find("Tag mismatch"), std::string::npos) << e.what();
        }
    }
}
