#include "zephon_core/app/AnnotatedMessageList.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

AnnotatedMessageList listOf(std::initializer_list<const char *> texts)
{
    AnnotatedMessageList list;
    int line = 0;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text), ++line % 2 ? QVariant(line) : QVariant());
    return list;
}

} // namespace

TEST(AnnotatedMessageList, JoinPutsTheSeparatorOnlyBetweenTexts)
{
    const QString indent = QStringLiteral("\n    ");
    const struct
    {
        const char *name;
        AnnotatedMessageList list;
        QString separator;
        QString expected;
    } cases[] = {
        {"empty list", listOf({}), indent, QString()},
        {"one entry, no separator", listOf({"only"}), indent, QStringLiteral("only")},
        {"three entries", listOf({"a", "b", "c"}), indent, QStringLiteral("a\n    b\n    c")},
        {"empty texts keep their separators", listOf({"", "x", ""}), QStringLiteral(", "), QStringLiteral(", x, ")},
        {"all texts empty", listOf({"", "", ""}), QStringLiteral("|"), QStringLiteral("||")},
        {"empty separator", listOf({"ab", "cd"}), QString(), QStringLiteral("abcd")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.list.join(c.separator), c.expected);
    }
}

TEST(AnnotatedMessageList, KeepsEntriesWithAnnotationsInArrivalOrder)
{
    AnnotatedMessageList list;
    EXPECT_TRUE(list.isEmpty());
    list.append(QStringLiteral("first"));
    list.append(QStringLiteral("second"), QVariant(QStringLiteral("fixtures/a.xml")));

    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.entries()[0].text, QStringLiteral("first"));
    EXPECT_FALSE(list.entries()[0].annotation.isValid());
    EXPECT_EQ(list.entries()[1].annotation, QVariant(QStringLiteral("fixtures/a.xml")));
    // Annotations never reach the joined text.
    EXPECT_EQ(list.join(QStringLiteral("; ")), QStringLiteral("first; second"));
}
