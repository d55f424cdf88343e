#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/output/NodeKey.h"

#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/TextInStream.h"
#include "zephon_core/archive/TextOutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

using ThirdPartyDevices::HardwareType;

namespace {

QByteArray storeKey(const NodeKey &key)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(InStream::kNoVersion);
    stream.setDevice(&buffer);
    key.write(stream);
    stream.setDevice(nullptr);
    return bytes;
}

// Reads one key from in-memory bytes (newest form) and checks nothing is left.
NodeKey restoreKey(const QByteArray &bytes, NodeKey key = NodeKey())
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream stream;
    stream.setDevice(&buffer);
    key.read(stream);
    EXPECT_TRUE(buffer.atEnd()) << "bytes left unread: " << buffer.bytesAvailable();
    stream.setDevice(nullptr);
    return key;
}

NodeKey own(quint8 type, const char *serial)
{
    return NodeKey(type, QString::fromUtf8(serial));
}

NodeKey other(HardwareType type, const char *serial)
{
    return NodeKey(type, QString::fromUtf8(serial));
}

} // namespace

TEST(NodeKey, IsRegisteredAsAValueRecord)
{
    EXPECT_EQ(Archive::typeNameOf(NodeKey::kTypeCode), QStringLiteral("NodeKey"));
    EXPECT_EQ(Archive::typeCodeOf(QStringLiteral("NodeKey")), 380);
}

TEST(NodeKey, NullKeyAndTypePredicates)
{
    const NodeKey null;
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(null.hasType());
    EXPECT_EQ(null.typeIndex(), NodeKey::kOwnTypeIndex);
    EXPECT_EQ(null.ownType(), 255);
    EXPECT_EQ(null.hardwareType(), HardwareType::INVALID);
    EXPECT_EQ(null, own(255, ""));

    const struct
    {
        const char *name;
        NodeKey key;
        bool hasType, isNull, isController, isDiscoverable;
    } cases[] = {
        {"no type with a serial", own(255, "1234"), false, false, false, false},
        {"own type 0", own(0, ""), true, false, false, false},
        {"native controller", own(5, "1"), true, false, true, true},
        {"controller outside discovery", own(7, "1"), true, false, true, false},
        {"last controller", own(10, "1"), true, false, true, false},
        {"local I/O", own(100, "1"), true, false, false, false},
        {"native device", own(101, "1"), true, false, false, true},
        {"touch device", own(112, "1"), true, false, false, false},
        {"touch station", own(118, "1"), true, false, false, true},
        {"unknown own code", own(50, "1"), true, false, false, false},
        {"other maker's product", other(HardwareType::ADVATEK_T8S_MK3, "1"), true, false, true, true},
        {"other maker, unknown", other(HardwareType::UNKNOWN, ""), true, false, false, true},
        {"other maker, code 6", other(HardwareType(6), ""), true, false, false, true},
        {"other maker, no type", other(HardwareType::INVALID, ""), false, true, false, true},
        {"other maker, no type, serial", other(HardwareType::INVALID, "s"), false, false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.key.hasType(), c.hasType);
        EXPECT_EQ(c.key.isNull(), c.isNull);
        EXPECT_EQ(c.key.isController(), c.isController);
        EXPECT_EQ(c.key.isDiscoverable(), c.isDiscoverable);
    }
}

TEST(NodeKey, EqualityTakesAlternativeTypeAndSerial)
{
    EXPECT_EQ(own(1, "ab"), own(1, "ab"));
    EXPECT_NE(own(1, "ab"), own(1, "AB"));
    EXPECT_NE(own(1, "ab"), own(2, "ab"));
    // Same number, same serial, different alternative.
    EXPECT_NE(own(1, "ab"), other(HardwareType::ADVATEK_A4S_MK3, "ab"));
    EXPECT_NE(own(255, ""), other(HardwareType::INVALID, ""));
    EXPECT_EQ(own(3, ""), NodeKey(3, QString()));
}

TEST(NodeKey, OrdersByAlternativeThenTypeThenSerial)
{
    // In the expected order.
    const std::vector<NodeKey> sorted{
        own(0, "z"),
        own(1, ""),
        own(1, "AB"),
        own(1, "ab"),
        own(1, "abc"),
        own(2, "A"),
        own(101, "0"),
        own(255, "0"),
        other(HardwareType::UNKNOWN, "Z"),
        other(HardwareType::ADVATEK_A4S_MK3, "0"),
        other(HardwareType::ADVATEK_A4S_MK3, QString(QChar(0xE9)).toUtf8().constData()),
        other(HardwareType(300), "0"),
        other(HardwareType::INVALID, ""),
    };
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        for (std::size_t j = 0; j < sorted.size(); ++j) {
            SCOPED_TRACE(testing::Message() << i << " vs " << j);
            EXPECT_EQ(sorted[i] < sorted[j], i < j);
            EXPECT_EQ(sorted[i] == sorted[j], i == j);
        }
    }

    // A map lists own units first, whatever the type numbers.
    std::map<NodeKey, int> byKey;
    byKey[other(HardwareType::ADVATEK_A4S_MK3, "1")] = 1;
    byKey[own(119, "1")] = 2;
    byKey[own(1, "1")] = 3;
    std::vector<int> order;
    for (const auto &entry : byKey)
        order.push_back(entry.second);
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
}

TEST(NodeKey, Names)
{
    const struct
    {
        const char *name;
        NodeKey key;
        int brand;
        const char *shortName, *longName, *display, *fullMaker, *shortMaker;
    } cases[] = {
        {"own controller", own(7, "00A1"), 0, "ZUV", "Morvak Control", "Morvak Control (00A1)", "Quelby Duzirire",
         "Quelby"},
        {"partner brand", own(4, "9"), 1, "Orlak", "Orlak", "Orlak (9)", "YVK", "YVK"},
        {"unknown brand falls back", own(10, "7"), 9, "YDMX-3", "YDMX-3", "YDMX-3 (7)", "Unknown Manufacturer",
         "Unknown Manufacturer"},
        {"neutral brand", own(101, "3"), 255, "Device", "Device", "Device (3)", "Unknown Manufacturer",
         "Unknown Manufacturer"},
        {"empty serial", own(2, ""), 0, "KOV X", "KOV X", "KOV X ()", "Quelby Duzirire", "Quelby"},
        {"null key", NodeKey(), 0, "", "", " ()", "Quelby Duzirire", "Quelby"},
        {"other maker", other(HardwareType::ADVATEK_T16XS_MK3, "PX1"), 3, "T16X-S Mk3", "PixLite T16X-S Mk3",
         "PixLite T16X-S Mk3 (PX1)", "Advatek Lighting", "Advatek"},
        {"other maker, unknown product", other(HardwareType::UNKNOWN, "x"), 0, "???", "???", "??? (x)", "???",
         "???"},
        {"other maker, no type", other(HardwareType::INVALID, ""), 255, "???", "???", "??? ()", "???", "???"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(deviceTypeKeyName(c.key, c.brand, true), QString::fromUtf8(c.shortName));
        EXPECT_EQ(deviceTypeKeyName(c.key, c.brand, false), QString::fromUtf8(c.longName));
        EXPECT_EQ(nodeKeyDisplayName(c.key, c.brand), QString::fromUtf8(c.display));
        EXPECT_EQ(nodeKeyManufacturerName(c.key, c.brand, 0), QString::fromUtf8(c.fullMaker));
        EXPECT_EQ(nodeKeyManufacturerName(c.key, c.brand, 1), QString::fromUtf8(c.shortMaker));
    }
}

TEST(NodeKey, BinaryStoredFormGoldenBytes)
{
    const struct
    {
        const char *name;
        NodeKey key;
        QByteArray bytes;
    } cases[] = {
        {"own type", own(5, "AB"), QByteArray::fromHex("00" "05" "00000004" "00410042")},
        {"other maker", other(HardwareType::ADVATEK_T8S_MK3, "x"), QByteArray::fromHex("01" "0003" "00000002" "0078")},
        {"other maker, 16-bit type", other(HardwareType(0x1234), "x"),
         QByteArray::fromHex("01" "1234" "00000002" "0078")},
        {"null key", NodeKey(), QByteArray::fromHex("00" "ff" "ffffffff")},
        {"empty serial", NodeKey(101, QStringLiteral("")), QByteArray::fromHex("00" "65" "00000000")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(storeKey(c.key).toHex(), c.bytes.toHex());
        EXPECT_EQ(restoreKey(c.bytes), c.key);
    }
}

TEST(NodeKey, DamagedStoredFormLeavesTheKeyUnchanged)
{
    const NodeKey before = own(3, "keep");
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *message; // null: only the stream's own error is expected
    } cases[] = {
        {"index 2", QByteArray::fromHex("02" "0003" "00000000"), "Unhandled NodeKey::TypeVariant variant index"},
        {"index 255", QByteArray::fromHex("ff" "05" "00000000"), "Unhandled NodeKey::TypeVariant variant index"},
        {"empty", QByteArray(), nullptr},
        {"type cut short", QByteArray::fromHex("01" "00"), nullptr},
        {"serial length beyond the data", QByteArray::fromHex("00" "05" "7fffffff" "0041"), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NodeKey key = before;
        const std::optional<std::string> failure =
            ArchiveRoundTrip::readFailure(c.bytes, [&](InStream &stream) { key.read(stream); });
        EXPECT_TRUE(failure.has_value()) << "read succeeded";
        if (failure && c.message) {
            EXPECT_EQ(*failure, c.message);
        }
        EXPECT_EQ(key, before);
    }
}

TEST(NodeKey, ReadsTheFormBeforeTheAlternativeIndex)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("old.bin"));
    {
        BinaryOutStream stream(760);
        stream.open(path);
        stream.beginElement(NodeKey::kTypeCode, true);
        stream << quint8(109) << QStringLiteral("S-42");
        stream.endElement(NodeKey::kTypeCode);
        stream.close();
    }
    BinaryInStream stream;
    stream.open(path, 780);
    ASSERT_EQ(stream.version(), 760);
    NodeKey key = other(HardwareType::ADVATEK_A4S_MK3, "was");
    stream.beginElement(NodeKey::kTypeCode);
    key.read(stream);
    stream.endElement(NodeKey::kTypeCode);
    EXPECT_EQ(key.typeIndex(), NodeKey::kOwnTypeIndex);
    EXPECT_EQ(key, own(109, "S-42"));
}

TEST(NodeKey, TextStreamRoundTrip)
{
    const std::vector<NodeKey> keys{
        NodeKey(),
        own(1, "0001"),
        own(255, "no type"),
        own(118, "serial with \"quotes\" <and> & marks\nand a line"),
        other(HardwareType::ADVATEK_E16S_MK3, "PX-9"),
        other(HardwareType::INVALID, ""),
        other(HardwareType(0xBEEF), QString(QChar(0x263A)).toUtf8().constData()),
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("keys.txt"));
    {
        TextOutStream stream(780);
        stream.open(path);
        for (const NodeKey &key : keys) {
            stream.beginElement(NodeKey::kTypeCode, true);
            key.write(stream);
            stream.endElement(NodeKey::kTypeCode);
        }
        stream.close();
    }
    TextInStream stream;
    stream.open(path, 780);
    for (const NodeKey &expected : keys) {
        SCOPED_TRACE(nodeKeyDisplayName(expected, 0).toStdString());
        NodeKey key = own(3, "overwritten");
        stream.beginElement(NodeKey::kTypeCode);
        key.read(stream);
        stream.endElement(NodeKey::kTypeCode);
        EXPECT_EQ(key, expected);
        EXPECT_EQ(key.typeIndex(), expected.typeIndex());
    }
    stream.close();
}
