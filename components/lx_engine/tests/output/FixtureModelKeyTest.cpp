#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/output/FixtureModelKey.h"

#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/TextInStream.h"
#include "zephon_core/archive/TextOutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <ostream>
#include <stdexcept>
#include <vector>

// Failure messages show the text form and the packed value.
void PrintTo(const FixtureModelKey &value, std::ostream *out)
{
    *out << value.toString().toStdString() << " (0x" << std::hex << value.packed() << std::dec << ")";
}

namespace {

FixtureModelKey key(quint32 manufacturer, quint32 model, quint32 mode)
{
    const std::optional<FixtureModelKey> made = FixtureModelKey::fromIds(manufacturer, model, mode);
    EXPECT_TRUE(made.has_value()) << manufacturer << "/" << model << "/" << mode;
    return made.value_or(FixtureModelKey());
}

// A key that no test expects, used to show that a refused input changed nothing.
const FixtureModelKey kSentinel = FixtureModelKey::fromPacked(0x0A0A0A0A);

QByteArray storeKey(const FixtureModelKey &value)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(InStream::kNoVersion);
    stream.setDevice(&buffer);
    value.write(stream);
    stream.setDevice(nullptr);
    return bytes;
}

// Reads one key from in-memory bytes (newest form); checks nothing is left.
FixtureModelKey restoreKey(const QByteArray &bytes, FixtureModelKey value = kSentinel)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream stream;
    stream.setDevice(&buffer);
    value.read(stream);
    EXPECT_TRUE(buffer.atEnd()) << "bytes left unread: " << buffer.bytesAvailable();
    stream.setDevice(nullptr);
    return value;
}

// Writes a file of `version` holding `words`, inside the key's element when
// `tagged`, followed by a quint32 marker that must be read back intact.
QString writeWordsFile(const QTemporaryDir &dir, quint16 version, bool tagged, std::initializer_list<quint16> words)
{
    const QString path = dir.filePath(QStringLiteral("key-%1.bin").arg(version));
    BinaryOutStream stream(version);
    stream.open(path);
    if (tagged)
        stream.beginElement(FixtureModelKey::kTypeCode, true);
    for (quint16 word : words)
        stream << word;
    if (tagged)
        stream.endElement(FixtureModelKey::kTypeCode);
    stream << quint32(0xC0FFEE);
    stream.close();
    return path;
}

constexpr quint16 kNewestVersion = 780;

} // namespace

TEST(FixtureModelKey, IsRegisteredAsAValueRecord)
{
    EXPECT_EQ(Archive::typeNameOf(FixtureModelKey::kTypeCode), QStringLiteral("FixtureModelKey"));
    EXPECT_EQ(Archive::typeCodeOf(QStringLiteral("FixtureModelKey")), 421);
}

TEST(FixtureModelKey, PacksTheThreeFieldsGolden)
{
    const struct
    {
        const char *name;
        quint32 manufacturer, model, mode, packed;
    } cases[] = {
        {"zero", 0, 0, 0, 0x00000000},
        {"manufacturer only", 12, 0, 0, 0x0000000C},
        {"model only", 0, 1, 0, 0x00008000},
        {"mode only", 0, 0, 1, 0x02000000},
        {"12/345/6", 12, 345, 6, (6u << 25) | (345u << 15) | 12u},
        {"field tops", 32767, 1023, 127, 0xFFFFFFFF},
        {"custom placeholder", 100, 1023, 127, 0xFFFF8064},
        {"converted mode", 0, 17, 64, 0x80088000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const FixtureModelKey k = key(c.manufacturer, c.model, c.mode);
        EXPECT_EQ(k.packed(), c.packed);
        EXPECT_EQ(k.manufacturerId(), c.manufacturer);
        EXPECT_EQ(k.modelId(), c.model);
        EXPECT_EQ(k.modeId(), c.mode);
        EXPECT_EQ(FixtureModelKey::fromPacked(c.packed), k);
    }
    EXPECT_EQ(FixtureModelKey::newCustomKey().packed(), 0xFFFF8064u);
}

TEST(FixtureModelKey, FieldsBeyondTheirRangeAreRefused)
{
    const struct
    {
        const char *name;
        quint32 manufacturer, model, mode;
    } cases[] = {
        {"manufacturer 32768", 32768, 0, 0},
        {"manufacturer 40000 (would mask to 7232)", 40000, 345, 6},
        {"model 1024", 1, 1024, 0},
        {"model 2000 (would mask to 976)", 1, 2000, 0},
        {"mode 128", 1, 0, 128},
        {"mode 200 (would mask to 72)", 1, 0, 200},
        {"all bits", 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(FixtureModelKey::fromIds(c.manufacturer, c.model, c.mode).has_value());
    }

    FixtureModelKey k = key(5, 6, 7);
    EXPECT_FALSE(k.setModelAndMode(1024, 0));
    EXPECT_FALSE(k.setModelAndMode(0, 128));
    EXPECT_EQ(k, key(5, 6, 7));
}

TEST(FixtureModelKey, LegacyWords)
{
    EXPECT_EQ(FixtureModelKey::fromLegacyWords(12, 22086), key(12, 345, 6));
    EXPECT_EQ(FixtureModelKey::fromLegacyWords(0, 0xFFFF), key(0, 1023, 63));
    // The legacy all-ones key keeps "manufacturer not set".
    EXPECT_EQ(FixtureModelKey::fromLegacyWords(0xFFFF, 0xFFFF), key(32767, 1023, 63));
    // Never a converted mode.
    for (quint32 word : {0u, 63u, 64u, 22086u, 0xFFFFu}) {
        SCOPED_TRACE(word);
        EXPECT_LT(FixtureModelKey::fromLegacyWords(1, word)->modeId(), 64u);
    }
    EXPECT_FALSE(FixtureModelKey::fromLegacyWords(32768, 0).has_value());
    EXPECT_FALSE(FixtureModelKey::fromLegacyWords(0xFFFE, 0).has_value());
    EXPECT_FALSE(FixtureModelKey::fromLegacyWords(0x10000, 0).has_value());
    EXPECT_FALSE(FixtureModelKey::fromLegacyWords(1, 0x10000).has_value());
}

TEST(FixtureModelKey, SpecialKeys)
{
    const FixtureModelKey invalid;
    EXPECT_FALSE(invalid.isValid());
    EXPECT_FALSE(invalid.hasModelAndMode());
    EXPECT_EQ(invalid.packed(), 0xFFFFFFFFu);
    EXPECT_EQ(invalid.toString(), QStringLiteral("fmk:32767/1023/127"));
    EXPECT_TRUE(key(0, 0, 0).isValid());
    EXPECT_TRUE(key(32767, 1023, 126).isValid());

    FixtureModelKey custom = FixtureModelKey::newCustomKey();
    EXPECT_TRUE(custom.isValid());
    EXPECT_FALSE(custom.hasModelAndMode());
    EXPECT_EQ(custom.manufacturerId(), 100u);
    ASSERT_TRUE(custom.setModelAndMode(7, 0));
    EXPECT_TRUE(custom.hasModelAndMode());
    EXPECT_EQ(custom, key(100, 7, 0));
    EXPECT_FALSE(key(1, 1023, 0).hasModelAndMode());
    EXPECT_FALSE(key(1, 0, 127).hasModelAndMode());

    custom.clearModelAndMode();
    EXPECT_EQ(custom, FixtureModelKey::newCustomKey());
    FixtureModelKey cleared = key(32767, 5, 5);
    cleared.clearModelAndMode();
    EXPECT_FALSE(cleared.isValid());
}

TEST(FixtureModelKey, OrdersAsThePackedUnsignedValue)
{
    // Expected order: mode id first, then model id, then manufacturer id; keys
    // with the top bit set sort last (unsigned comparison).
    const std::vector<FixtureModelKey> sorted{
        key(0, 0, 0),
        key(32767, 0, 0),
        key(0, 1, 0),
        key(32767, 1023, 0),
        key(0, 0, 1),
        key(5, 2, 63),
        key(0, 0, 64),
        key(1, 1023, 127),
        FixtureModelKey(),
    };
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        for (std::size_t j = 0; j < sorted.size(); ++j) {
            SCOPED_TRACE(testing::Message() << i << " vs " << j);
            EXPECT_EQ(sorted[i] < sorted[j], i < j);
            EXPECT_EQ(sorted[i] == sorted[j], i == j);
            EXPECT_EQ(sorted[i] < sorted[j], sorted[i].packed() < sorted[j].packed());
        }
    }
    std::map<FixtureModelKey, int> index;
    index[key(0, 0, 64)] = 3;
    index[key(9, 1, 0)] = 1;
    index[key(1, 0, 1)] = 2;
    std::vector<int> order;
    for (const auto &entry : index)
        order.push_back(entry.second);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(FixtureModelKey, ParsesTextForms)
{
    const struct
    {
        const char *text;
        bool accepted;
        FixtureModelKey expected; // ignored when refused: the key must stay the sentinel
    } cases[] = {
        // The four forms.
        {"fmk:12/345/6", true, key(12, 345, 6)},
        {"fmk:12/22086", true, key(12, 345, 6)},
        {"12/22086", true, key(12, 345, 6)},
        {"808518", true, key(12, 345, 6)},
        {"fmk:0/0/0", true, key(0, 0, 0)},
        {"fmk:32767/1023/127", true, FixtureModelKey()},
        {"fmk:100/1023/127", true, FixtureModelKey::newCustomKey()},
        {"fmk:0/17/64", true, key(0, 17, 64)},
        {"fmk:012/0345/006", true, key(12, 345, 6)},
        {"0", true, key(0, 0, 0)},
        {"4294967295", true, key(32767, 1023, 63)}, // legacy all-ones key
        {"65535/65535", true, key(32767, 1023, 63)},
        // Fields out of range: refused, never masked into another key.
        {"fmk:40000/345/6", false, {}},
        {"fmk:32768/0/0", false, {}},
        {"fmk:12/2000/6", false, {}},
        {"fmk:12/1024/6", false, {}},
        {"fmk:12/345/200", false, {}},
        {"fmk:12/345/128", false, {}},
        {"fmk:40000/22086", false, {}},
        {"fmk:12/65536", false, {}},
        {"40000/22086", false, {}},
        {"12/65536", false, {}},
        {"2147483648", false, {}}, // manufacturer word 32768
        {"4294836224", false, {}}, // manufacturer word 65534
        {"fmk:4294967296/0/0", false, {}},
        {"fmk:12/345/4294967302", false, {}}, // 2^32 + 6 would wrap to mode 6
        {"4294967296", false, {}},
        {"99999999999999999999999", false, {}},
        // Malformed text.
        {"", false, {}},
        {" fmk:12/345/6", false, {}},
        {"fmk:12/345/6 ", false, {}},
        {"fmk:12/345/6\n", false, {}},
        {"808518\n", false, {}},
        {"FMK:12/345/6", false, {}},
        {"fmk:1/2/3/4", false, {}},
        {"1/2/3", false, {}},
        {"fmk:", false, {}},
        {"fmk:12", false, {}},
        {"fmk:12//6", false, {}},
        {"fmk:-1/0/0", false, {}},
        {"fmk:+1/0/0", false, {}},
        {"fmk:0x10/0/0", false, {}},
        {"fmk:1 /2/3", false, {}},
        {"-5", false, {}},
        {"1.5", false, {}},
        {"fmk:\xd9\xa1/2/3", false, {}}, // Arabic-Indic digit one
        {"fmk:1/2/3\xc2\xa0", false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        FixtureModelKey k = kSentinel;
        EXPECT_EQ(k.fromString(QString::fromUtf8(c.text)), c.accepted);
        EXPECT_EQ(k, c.accepted ? c.expected : kSentinel);
    }
}

TEST(FixtureModelKey, TextFormRoundTrip)
{
    for (const FixtureModelKey &k : {key(12, 345, 6), key(0, 0, 0), key(32767, 1023, 126), key(0, 12, 67),
                                     FixtureModelKey(), FixtureModelKey::newCustomKey()}) {
        SCOPED_TRACE(k.toString().toStdString());
        FixtureModelKey back = kSentinel;
        ASSERT_TRUE(back.fromString(k.toString()));
        EXPECT_EQ(back, k);
    }
    EXPECT_EQ(key(12, 345, 6).toString(), QStringLiteral("fmk:12/345/6"));
    EXPECT_EQ(key(0, 0, 0).toString(), QStringLiteral("fmk:0/0/0"));
}

TEST(FixtureModelKey, RenumberedModesOfManufacturerZero)
{
    const struct
    {
        quint32 model, mode;
        int newMode; // -1: not renumbered
    } cases[] = {
        {17, 4, 64}, {17, 5, 65}, {17, 3, -1}, {17, 6, -1}, {11, 2, 64}, {11, 3, 65}, {11, 4, -1},
        {83, 2, 64}, {83, 3, 65}, {83, 1, -1}, {12, 6, 64}, {12, 7, 65}, {12, 8, 66}, {12, 9, 67},
        {12, 5, -1}, {12, 10, -1}, {12, 64, -1}, {18, 4, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.model << "/" << c.mode);
        FixtureModelKey out = kSentinel;
        EXPECT_EQ(FixtureModelKey::renumberedModeKey(key(0, c.model, c.mode), out), c.newMode >= 0);
        EXPECT_EQ(out, c.newMode >= 0 ? key(0, c.model, quint32(c.newMode)) : kSentinel);
    }
    FixtureModelKey out = kSentinel;
    EXPECT_FALSE(FixtureModelKey::renumberedModeKey(key(1, 17, 4), out));
    EXPECT_FALSE(FixtureModelKey::renumberedModeKey(FixtureModelKey(), out));
    EXPECT_EQ(out, kSentinel);
}

TEST(FixtureModelKey, BinaryStoredFormGoldenBytes)
{
    const struct
    {
        const char *name;
        FixtureModelKey key;
        QByteArray bytes; // element code 421, manufacturer, model, mode
    } cases[] = {
        {"12/345/6", key(12, 345, 6), QByteArray::fromHex("01a5" "000c" "0159" "0006")},
        {"zero", key(0, 0, 0), QByteArray::fromHex("01a5" "0000" "0000" "0000")},
        {"converted mode", key(0, 17, 64), QByteArray::fromHex("01a5" "0000" "0011" "0040")},
        {"invalid key", FixtureModelKey(), QByteArray::fromHex("01a5" "7fff" "03ff" "007f")},
        {"custom placeholder", FixtureModelKey::newCustomKey(), QByteArray::fromHex("01a5" "0064" "03ff" "007f")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(storeKey(c.key).toHex(), c.bytes.toHex());
        EXPECT_EQ(restoreKey(c.bytes), c.key);
    }
    // The 16-bit sign-extended form of modes 64 to 127.
    EXPECT_EQ(restoreKey(QByteArray::fromHex("01a5" "7fff" "03ff" "ffff")), FixtureModelKey());
    EXPECT_EQ(restoreKey(QByteArray::fromHex("01a5" "0000" "0011" "ffc0")), key(0, 17, 64));
}

TEST(FixtureModelKey, DamagedStoredFormIsRefusedAndLeavesTheKeyUnchanged)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *message; // null: only the stream's own error is expected
    } cases[] = {
        {"manufacturer 32768", QByteArray::fromHex("01a5" "8000" "0000" "0000"), "Invalid FixtureModelKey field"},
        {"manufacturer 65535", QByteArray::fromHex("01a5" "ffff" "0000" "0000"), "Invalid FixtureModelKey field"},
        {"model 1024", QByteArray::fromHex("01a5" "0001" "0400" "0000"), "Invalid FixtureModelKey field"},
        {"mode 128", QByteArray::fromHex("01a5" "0001" "0001" "0080"), "Invalid FixtureModelKey field"},
        {"mode 0xffbf", QByteArray::fromHex("01a5" "0001" "0001" "ffbf"), "Invalid FixtureModelKey field"},
        {"other element", QByteArray::fromHex("017c" "0001" "0001" "0001"), nullptr},
        {"empty", QByteArray(), nullptr},
        {"cut short", QByteArray::fromHex("01a5" "0001" "0001"), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureModelKey k = kSentinel;
        const std::optional<std::string> failure =
            ArchiveRoundTrip::readFailure(c.bytes, [&](InStream &stream) { k.read(stream); });
        EXPECT_TRUE(failure.has_value()) << "read succeeded";
        if (failure && c.message) {
            EXPECT_EQ(*failure, c.message);
        }
        EXPECT_EQ(k, kSentinel);
    }
}

TEST(FixtureModelKey, ReadsOlderStoredForms)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char *name;
        quint16 version;
        bool tagged;
        std::initializer_list<quint16> words;
        bool accepted;
        FixtureModelKey expected;
    } cases[] = {
        {"version 266, three words", 266, true, {5, 345, 6}, true, key(5, 345, 6)},
        {"version 265, legacy word", 265, true, {5, 22086}, true, key(5, 345, 6)},
        {"version 264, legacy word", 264, true, {12, 22086}, true, key(12, 345, 6)},
        {"version 263, no element", 263, false, {12, 22086}, true, key(12, 345, 6)},
        {"version 100, legacy all-ones", 100, false, {0xFFFF, 0xFFFF}, true, key(32767, 1023, 63)},
        {"version 265, manufacturer 40000", 265, true, {40000, 22086}, false, {}},
        {"version 263, manufacturer 32768", 263, false, {32768, 0}, false, {}},
        // At 266 the same two words start the three-word form: the marker's
        // first half becomes the mode word and is out of range.
        {"version 266, two words only", 266, true, {5, 22086}, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeWordsFile(dir, c.version, c.tagged, c.words);
        BinaryInStream stream;
        stream.open(path, kNewestVersion);
        ASSERT_EQ(stream.version(), c.version);
        FixtureModelKey k = kSentinel;
        if (c.accepted) {
            k.read(stream);
            EXPECT_EQ(k, c.expected);
            quint32 marker = 0;
            stream >> marker;
            EXPECT_EQ(marker, 0xC0FFEEu);
        } else {
            EXPECT_THROW(k.read(stream), std::runtime_error);
            EXPECT_EQ(k, kSentinel);
        }
    }
}

TEST(FixtureModelKey, TextStreamRoundTrip)
{
    const std::vector<FixtureModelKey> keys{
        key(12, 345, 6), key(0, 0, 0), key(0, 83, 65), FixtureModelKey(), FixtureModelKey::newCustomKey(),
        key(32767, 1023, 126),
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("keys.txt"));
    {
        TextOutStream stream(kNewestVersion);
        stream.open(path);
        for (const FixtureModelKey &k : keys)
            k.write(stream);
        stream.close();
    }
    TextInStream stream;
    stream.open(path, kNewestVersion);
    for (const FixtureModelKey &expected : keys) {
        SCOPED_TRACE(expected.toString().toStdString());
        FixtureModelKey k = kSentinel;
        k.read(stream);
        EXPECT_EQ(k, expected);
    }
    stream.close();
}
