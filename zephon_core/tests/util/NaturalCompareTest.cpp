#include "zephon_core/util/NaturalCompare.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

struct Row
{
    const char *name;
    QString first;
    QString second;
    int mode;
    int expected;
};

} // namespace

TEST(NaturalCompare, OrdersByRunsOfDigitsSpacesAndCase)
{
    const Row rows[] = {
        {"empty equals empty", u""_s, u""_s, 1, 0},
        {"empty sorts first", u""_s, u"a"_s, 1, -1},
        {"prefix sorts first", u"Fixture"_s, u"Fixture 1"_s, 1, -1},
        {"numbers by magnitude", u"x9y"_s, u"x10y"_s, 1, -1},
        {"equal runs equal", u"x10y"_s, u"x10y"_s, 1, 0},
        {"equal runs, then letters", u"x10a"_s, u"x10b"_s, 1, -1},
        {"names with numbers", u"Fixture 2"_s, u"Fixture 10"_s, 1, -1},
        {"later run decides", u"v1.10"_s, u"v1.9"_s, 1, +1},
        {"same length, first differing digit", u"a123b"_s, u"a129a"_s, 1, -1},
        {"leading zero compares from the left", u"a02"_s, u"a2"_s, 1, -1},
        {"more zeros first", u"a007"_s, u"a07"_s, 1, -1},
        {"zero run against plain run", u"a1b"_s, u"a01b"_s, 1, +1},
        {"zero-led runs equal", u"a01"_s, u"a01"_s, 1, 0},
        {"fraction: shorter run first", u"a0"_s, u"a01"_s, 1, -1},
        {"longer than any integer", u"n99999999999999999999"_s, u"n100000000000000000000"_s, 1, -1},
        {"other scripts' digits", u"x\u0662"_s, u"x\u0661\u0660"_s, 1, -1}, // 2 < 10
        {"code order: B before a", u"B"_s, u"a"_s, 1, -1},
        {"no case: a before B", u"a"_s, u"B"_s, 0, -1},
        {"no case: equal", u"abc"_s, u"ABC"_s, 0, 0},
        {"no case beyond ASCII", u"\u00e9t\u00e9"_s, u"\u00c9T\u00c9"_s, 0, 0},
        {"tie-break: A before a", u"A"_s, u"a"_s, 2, -1},
        {"tie-break: a before B", u"a"_s, u"B"_s, 2, -1},
        {"tie-break decides per character", u"abc"_s, u"ABD"_s, 2, +1},
        {"unknown mode acts as case-sensitive", u"B"_s, u"a"_s, 7, -1},
        {"shared space skipped, then non-space first", u"a  b"_s, u"a b"_s, 1, +1},
        {"any white space is shared", u"a\tb"_s, u"a b"_s, 1, 0},
        {"lone space is a character", u"a b"_s, u"ab"_s, 1, -1},
        {"numbers after a shared space", u"x 2"_s, u"x 10"_s, 1, -1},
        {"outside the basic plane, unit by unit", u"\U0001F600"_s, u"\uFFFF"_s, 1, -1},
        {"surrogate pairs in order", u"a\U0001F600"_s, u"a\U0001F601"_s, 1, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(naturalCompare(row.first, row.second, row.mode), row.expected);
        EXPECT_EQ(naturalCompare(row.second, row.first, row.mode), -row.expected);
    }
    EXPECT_EQ(naturalCompare(u"B"_s, u"a"_s), -1); // mode 1 is the default
    EXPECT_EQ(naturalCompareNoCase(u"B"_s, u"a"_s), +1);
    EXPECT_EQ(naturalCompareNoCase(u"Fixture 10"_s, u"fixture 9"_s), +1);
}

TEST(NaturalCompare, SortsNamesAsPeopleExpect)
{
    QStringList names{u"Universe 10"_s, u"Fixture 10"_s, u"a"_s,          u"Fixture 2"_s,
                      u"Fixture"_s,     u"Universe 9"_s, u"Fixture 02"_s, u"Fixture 1"_s};
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return naturalCompare(a, b) < 0; });
    EXPECT_EQ(names, (QStringList{u"Fixture"_s, u"Fixture 02"_s, u"Fixture 1"_s, u"Fixture 2"_s,
                                  u"Fixture 10"_s, u"Universe 9"_s, u"Universe 10"_s, u"a"_s}));
}

TEST(NaturalCompare, IsAntisymmetricAcrossMixedNames)
{
    const QStringList pool{u""_s,        u" "_s,       u"0"_s,       u"00"_s,     u"007"_s,
                           u"7"_s,       u"70"_s,      u"a"_s,       u"A"_s,      u"a 1"_s,
                           u"a  1"_s,    u"a1"_s,      u"a01"_s,     u"a10"_s,    u"a1b2"_s,
                           u"a1b10"_s,   u"\u00e9"_s,  u"\u00c9"_s,  u"x\u0661"_s, u"\U0001F600"_s};
    for (int mode = 0; mode <= 2; ++mode) {
        for (const QString &a : pool) {
            for (const QString &b : pool) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << ": '" << a.toStdString() << "' vs '"
                                                << b.toStdString() << "'");
                const int ab = naturalCompare(a, b, mode);
                EXPECT_TRUE(ab >= -1 && ab <= 1);
                EXPECT_EQ(ab, -naturalCompare(b, a, mode));
                if (a == b) {
                    EXPECT_EQ(ab, 0);
                }
            }
        }
    }
}
