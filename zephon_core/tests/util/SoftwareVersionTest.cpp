#include "zephon_core/util/SoftwareVersion.h"

#include <gtest/gtest.h>

#include <QtCore/QVariant>

#include <ostream>

// Readable failure messages.
void PrintTo(const SoftwareVersion &version, std::ostream *out)
{
    *out << version.toString().toStdString() << " [tag 0x" << std::hex << int(version.tag)
         << std::dec << "]";
}

namespace {

constexpr SoftwareVersion v(quint8 major, quint8 minor, quint8 patch = 0, quint8 tag = 0)
{
    return SoftwareVersion(major, minor, patch, tag);
}

TEST(SoftwareVersion, ParsesAndPrintsTextForms)
{
    const struct
    {
        const char *text;
        SoftwareVersion expected;
        const char *printed;         // toString()
        const char *printedStopped;  // toString(true)
    } cases[] = {
        {"2.9", v(2, 9), "2.9.0", "2.9.0"},
        {"2.9.1", v(2, 9, 1), "2.9.1", "2.9.1"},
        {"2.9.1 RC3", v(2, 9, 1, 0x43), "2.9.1 RC3", "2.9.1.RC3"},
        {"2.9.1.RC3", v(2, 9, 1, 0x43), "2.9.1 RC3", "2.9.1.RC3"},
        {"2.9 BETA2", v(2, 9, 0, 0x82), "2.9.0 BETA2", "2.9.0.BETA2"},
        {"2.9.1 DEBUG1", v(2, 9, 1, 0xC1), "2.9.1 DEBUG1", "2.9.1.DEBUG1"},
        {"02.009.0001", v(2, 9, 1), "2.9.1", "2.9.1"},
        {"255.255.255 RC63", v(255, 255, 255, 0x7F), "255.255.255 RC63", "255.255.255.RC63"},
        {"0.0.0 RC0", v(0, 0, 0, 0x40), "0.0.0 RC0", "0.0.0.RC0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const SoftwareVersion parsed = SoftwareVersion::fromString(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed, c.expected);
        EXPECT_EQ(parsed.toString(), QString::fromUtf8(c.printed));
        EXPECT_EQ(parsed.toString(true), QString::fromUtf8(c.printedStopped));
    }
}

TEST(SoftwareVersion, TextThatIsNotAVersionGivesAllZero)
{
    const char *const cases[] = {
        "",
        "2",
        "2.9.1 rc3",          // tags are upper case
        "2.9.1 RC",           // tag without number
        "v2.9",               // leading letter
        " 2.9",
        "2.9.1\n",            // \z, not $: no trailing newline
        "2.9.1  RC3",         // one separator only
        "2.9.1-RC3",
        "2.9.1.2",
        "256.0",              // does not fit a byte
        "2.9.1 RC64",         // pre-release number has six bits
        "99999999999999999999.1",
        "\xD9\xA2.\xD9\xA9",  // Arabic-Indic digits are not decimal digits here
    };
    for (const char *text : cases) {
        SCOPED_TRACE(text);
        const SoftwareVersion parsed = SoftwareVersion::fromString(QString::fromUtf8(text));
        EXPECT_TRUE(parsed.isNull());
        EXPECT_EQ(parsed.toUInt32(), 0u);
    }
}

TEST(SoftwareVersion, OrdersByNumbersThenKindThenPreReleaseNumber)
{
    const struct
    {
        const char *name;
        SoftwareVersion older;
        SoftwareVersion newer;
    } cases[] = {
        {"DEBUG before BETA", v(2, 9, 1, 0xC1), v(2, 9, 1, 0x81)},
        {"BETA before RC", v(2, 9, 1, 0x81), v(2, 9, 1, 0x41)},
        {"RC before release", v(2, 9, 1, 0x41), v(2, 9, 1)},
        {"kind outweighs number", v(2, 9, 1, 0xC0 | 63), v(2, 9, 1, 0x81)},
        {"lower pre-release number older", v(2, 9, 1, 0x41), v(2, 9, 1, 0x42)},
        {"minor compared as unsigned", v(2, 9, 255), v(2, 10, 0)},
        {"major compared as unsigned", v(127, 255, 255), v(128, 0, 0)},
        {"patch before kind", v(2, 9, 0), v(2, 9, 1, 0xC1)},
        {"no version before any numbered one", v(0, 0, 0), v(0, 0, 1, 0xC0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.older < c.newer);
        EXPECT_FALSE(c.newer < c.older);
        EXPECT_TRUE(c.newer > c.older);
        EXPECT_NE(c.older, c.newer);
    }
    EXPECT_FALSE(v(2, 9, 1, 0x43) < v(2, 9, 1, 0x43));
    EXPECT_EQ(v(2, 9, 1, 0x43), SoftwareVersion::fromString(QStringLiteral("2.9.1.RC3")));
}

TEST(SoftwareVersion, TagNames)
{
    const struct
    {
        quint8 kind;
        const char *longName;
        const char *shortName;
    } cases[] = {
        {0x40, "RC", "RC"},
        {0x80, "BETA", "B"},
        {0xC0, "DEBUG", "D"},
        {0x00, "", ""},
        {0x41, "", ""},  // a whole tag byte is not a kind
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(SoftwareVersion::tagName(c.kind, true), QString::fromUtf8(c.longName));
        EXPECT_EQ(SoftwareVersion::tagName(c.kind, false), QString::fromUtf8(c.shortName));
    }
}

TEST(SoftwareVersion, FormatsTemplatesWithOptionalGroups)
{
    const struct
    {
        const char *name;
        const char *pattern;
        SoftwareVersion version;
        const char *expected;
    } cases[] = {
        {"zero patch group dropped", "M.m<.p>< B>", v(2, 9, 0), "2.9"},
        {"tag group shown", "M.m<.p>< B>", v(2, 9, 1, 0x82), "2.9.1 BETA2"},
        {"tag group dropped for release", "M.m<.p>< B>", v(2, 9, 1), "2.9.1"},
        {"tag shows group even at number 0", "M.m<.p>< B>", v(2, 9, 0, 0x40), "2.9 RC0"},
        {"short tag with number", "M.m.p<-b>", v(2, 9, 1, 0xC4), "2.9.1-D4"},
        {"tag letters without number", "T/t n", v(1, 0, 0, 0x85), "BETA/B 5"},
        {"tag letters on release write nothing", "[T][t]", v(1, 0), "[][]"},
        {"escape", "%M%<M%%", v(2, 9), "M<2%"},
        {"inner group shows outer", "M<.m<.p>>", v(3, 0, 1), "3.0.1"},
        {"empty nested groups dropped", "M<.m<.p>>", v(3, 0, 0), "3"},
        {"outer shown, inner dropped", "M<.m<.p>>", v(3, 1, 0), "3.1"},
        {"group left open closes at the end", "M<.p", v(2, 9, 0), "2"},
        {"stray closer copied", "M>", v(2, 9), "2>"},
        {"trailing escape dropped", "M%", v(2, 9), "2"},
        {"other characters copied", "v M-m (x)", v(4, 2), "v 4-2 (x)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.version.format(QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected));
    }
}

TEST(SoftwareVersion, BytesAndPackedForm)
{
    const SoftwareVersion rc3 = v(2, 9, 1, 0x43);
    EXPECT_EQ(rc3.toBytes(), QByteArray("\x02\x09\x01\x43", 4));  // major, minor, patch, tag
    EXPECT_EQ(v(200, 0, 128, 0xC1).toBytes(), QByteArray("\xC8\x00\x80\xC1", 4));
    EXPECT_EQ(SoftwareVersion::fromBytes(rc3.toBytes()), rc3);
    EXPECT_EQ(SoftwareVersion::fromBytes(QByteArray("\xC8\x00\x80\xC1", 4)), v(200, 0, 128, 0xC1));

    // The 32-bit form holds major in the lowest byte.
    EXPECT_EQ(rc3.toUInt32(), 0x43010902u);
    EXPECT_EQ(SoftwareVersion::fromUInt32(0x43010902u), rc3);
}

TEST(SoftwareVersion, FromBytesRepairsOrRefusesBadInput)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        SoftwareVersion expected;
    } cases[] = {
        {"release with a stray number", QByteArray("\x02\x09\x01\x05", 4), v(2, 9, 1)},
        {"pre-release kept", QByteArray("\x02\x09\x01\x85", 4), v(2, 9, 1, 0x85)},
        {"extra bytes ignored", QByteArray("\x02\x09\x01\x00\xFF", 5), v(2, 9, 1)},
        {"cut short", QByteArray("\x02\x09\x01", 3), v(0, 0)},
        {"empty", QByteArray(), v(0, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SoftwareVersion::fromBytes(c.bytes), c.expected);
    }
}

TEST(SoftwareVersion, IsKnownToTheMetaTypeSystemByName)
{
    const QMetaType byName = QMetaType::fromName("SoftwareVersion");
    ASSERT_TRUE(byName.isValid());
    EXPECT_EQ(byName, QMetaType::fromType<SoftwareVersion>());

    const QVariant value = QVariant::fromValue(v(2, 9, 1, 0x43));
    EXPECT_EQ(value.value<SoftwareVersion>(), v(2, 9, 1, 0x43));
}

} // namespace
