// Dynamic texts: the template parser, the placeholder that stands for
// differing texts, and the stored form of the text and its parts.

#include "components/lx_engine/programming/DynamicText.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "components/lx_engine/tests/programming/RecordFormRoundTrip.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using Parts = std::vector<DynamicTextPart>;

DynamicTextPart literal(const char *text)
{
    return {DynamicTextPart::kLiteral, QString::fromUtf8(text)};
}

DynamicTextPart slot(const char *name)
{
    return {DynamicTextPart::kSlotName, QString::fromUtf8(name)};
}

Parts partsOf(const DynamicText &text)
{
    return Parts(text.parts().begin(), text.parts().end());
}

// The stored form built by hand, element by element.
void buildStored(LegacyStreamBuilder &b, const QString &text, const Parts &parts)
{
    b.begin(DynamicText::kRecordTag) << text;
    b.begin(7) << quint32(parts.size());
    for (const DynamicTextPart &part : parts) {
        b.begin(DynamicTextPart::kRecordTag) << qint8(part.kind()) << part.part();
        b.end(DynamicTextPart::kRecordTag);
    }
    b.end(7);
    b.end(DynamicText::kRecordTag);
}

} // namespace

TEST(DynamicText, TemplateParser)
{
    struct Case
    {
        const char *name;
        QString text;
        Parts parts;
    };
    const std::vector<Case> cases{
        {"word, slot, punctuation", QStringLiteral("Hello <name>!"), {literal("Hello "), slot("name"), literal("!")}},
        {"empty", QString(), {}},
        {"literal only", QStringLiteral("plain text"), {literal("plain text")}},
        {"escaped opening bracket is literal", QStringLiteral("\\<b>"), {literal("<b")}},
        {"escaped backslash", QStringLiteral("a\\\\b"), {literal("a\\b")}},
        {"backslash before a letter is dropped", QStringLiteral("\\n"), {literal("n")}},
        {"trailing backslash dropped", QStringLiteral("ab\\"), {literal("ab")}},
        {"unterminated slot keeps the literal before it", QStringLiteral("Hi <unterminated"), {literal("Hi ")}},
        {"second opening bracket inside a slot dropped", QStringLiteral("<<x>"), {slot("x")}},
        {"closing bracket outside a slot dropped", QStringLiteral("a>b"), {literal("ab")}},
        {"empty slot makes no part", QStringLiteral("<>"), {}},
        {"adjacent slots", QStringLiteral("<a><b>"), {slot("a"), slot("b")}},
        // ">" ignores a pending escape and leaves it pending for the next
        // character.
        {"escaped closing bracket outside a slot", QStringLiteral("\\><"), {literal("<")}},
        {"escaped closing bracket closes a slot", QStringLiteral("<a\\>b>"), {slot("a"), literal("b")}},
        {"escaped opening bracket inside a slot", QStringLiteral("<sl\\<ot>"), {slot("sl<ot")}},
        {"non-Latin text and surrogate pairs", QString::fromUtf8("\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 <\xf0\x9f\x92\xa1>"),
         {literal("\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 "), slot("\xf0\x9f\x92\xa1")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DynamicText text;
        text.setText(c.text);
        EXPECT_EQ(text.text(), c.text);
        EXPECT_EQ(partsOf(text), c.parts);
        EXPECT_FALSE(text.isPlaceholder());
    }
}

TEST(DynamicText, HugeAndHostileTemplates)
{
    // A slot opened at the start and never closed: everything is dropped.
    DynamicText text;
    const QString unterminated = QLatin1Char('<') + QString(2'000'000, QLatin1Char('x'));
    text.setText(unterminated);
    EXPECT_TRUE(text.parts().empty());
    EXPECT_EQ(text.text().size(), unterminated.size());

    // Only opening brackets, or only backslashes.
    text.setText(QString(1'000'000, QLatin1Char('<')));
    EXPECT_TRUE(text.parts().empty());
    text.setText(QString(1'000'001, QLatin1Char('\\')));
    EXPECT_EQ(partsOf(text), (Parts{DynamicTextPart(DynamicTextPart::kLiteral, QString(500'000, QLatin1Char('\\')))}));

    // Many slots: one part each, in order.
    text.setText(QStringLiteral("<s>").repeated(100'000));
    ASSERT_EQ(text.parts().size(), 100'000u);
    EXPECT_EQ(text.parts().back(), slot("s"));

    // Setting a new text replaces every earlier part.
    text.setText(QStringLiteral("x"));
    EXPECT_EQ(partsOf(text), Parts{literal("x")});
}

TEST(DynamicText, PlaceholderMarksDifferingTexts)
{
    DynamicText text;
    EXPECT_FALSE(text.isPlaceholder()); // no parts
    text.setText(QStringLiteral("a <b>"));
    text.clear();
    EXPECT_TRUE(text.text().isEmpty());
    EXPECT_EQ(partsOf(text), Parts{DynamicTextPart(DynamicTextPart::kPlaceholder, QString())});
    EXPECT_TRUE(text.isPlaceholder());
    EXPECT_NE(text, DynamicText());

    text.setText(QString());
    EXPECT_FALSE(text.isPlaceholder());
    EXPECT_EQ(text, DynamicText());
}

TEST(DynamicText, StoredForm)
{
    DynamicText text;
    text.setText(QStringLiteral("Now <time> at <place>"));

    // Written by the record, read as built by hand, and the same bytes.
    LegacyStreamBuilder written(780);
    written.with([&](OutStream &out) { Archive::writeValue(out, text); });
    LegacyStreamBuilder built(780);
    buildStored(built, text.text(), partsOf(text));
    EXPECT_EQ(written.content(), built.content());

    for (const DynamicText &value : {text, DynamicText(), [] { DynamicText t; t.clear(); return t; }()}) {
        EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(value), value);
        const DynamicText binary = RecordFormRoundTrip::binary<DynamicText>(
            value, [](OutStream &out, const DynamicText &t) { Archive::writeValue(out, t); },
            [](InStream &in, DynamicText &t) { Archive::readValue(in, t); });
        EXPECT_EQ(binary, value);
    }

    // Parts are kept as stored, not parsed again; an unknown kind survives.
    LegacyStreamBuilder odd(780);
    buildStored(odd, QStringLiteral("<a>"), {DynamicTextPart(7, QStringLiteral("z"))});
    const DynamicText loaded = odd.loadRecord<DynamicText>();
    EXPECT_EQ(loaded.text(), QStringLiteral("<a>"));
    EXPECT_EQ(partsOf(loaded), Parts{DynamicTextPart(7, QStringLiteral("z"))});
}

TEST(DynamicText, DamagedPartListsFailTheLoad)
{
    struct Case
    {
        const char *name;
        quint32 count;
        int partsPresent;
    };
    for (const Case &c : {Case{"count beyond any limit", 0xFFFFFFFFu, 0}, Case{"fewer parts than counted", 3, 1}}) {
        SCOPED_TRACE(c.name);
        LegacyStreamBuilder bad(780);
        bad.begin(DynamicText::kRecordTag) << QStringLiteral("t");
        bad.begin(7) << c.count;
        for (int i = 0; i < c.partsPresent; ++i) {
            bad.begin(DynamicTextPart::kRecordTag) << qint8(1) << QStringLiteral("t");
            bad.end(DynamicTextPart::kRecordTag);
        }
        bad.end(7);
        bad.end(DynamicText::kRecordTag);
        EXPECT_THROW(bad.loadRecord<DynamicText>(), std::runtime_error);
    }
}
