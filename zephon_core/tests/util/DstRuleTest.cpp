#include "zephon_core/util/DstRule.h"

#include <gtest/gtest.h>

#include <QtCore/QLocale>

namespace {

// Sets the default locale for one scope and restores the one before.
class ScopedDefaultLocale
{
public:
    explicit ScopedDefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

TEST(DstRule, DescribesTheRule)
{
    const ScopedDefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct
    {
        const char *name;
        DstRule rule;
        const char *text;
    } cases[] = {
        {"first weekday on or after a day", {3, 0, 8, DstRule::WallClock, 120},
         "First Sunday on or after March 8 at 02:00"},
        {"last weekday, UTC", {10, 0, 0, DstRule::Utc, 60}, "Last Sunday of October at 01:00 UTC"},
        {"standard time", {4, 6, 1, DstRule::StandardTime, 150},
         "First Saturday on or after April 1 at 02:30 Local Standard Time"},
        {"weekday 7 is Sunday too", {11, 7, 0, DstRule::WallClock, 0},
         "Last Sunday of November at 00:00"},
        {"end of the day", {9, 5, 0, DstRule::WallClock, 1440}, "Last Friday of September at 24:00"},
        {"unknown time base adds nothing", {1, 1, 15, 9, 5},
         "First Monday on or after January 15 at 00:05"},
        {"no rule", {0, 0, 8, DstRule::Utc, 120}, ""},
        {"month past December", {13, 0, 0, DstRule::WallClock, 60}, ""},
        {"weekday past 7", {3, 8, 8, DstRule::WallClock, 60}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rule.description(), QString::fromUtf8(c.text));
    }
}

TEST(DstRule, UsesTheDefaultLocalesNames)
{
    const ScopedDefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    const DstRule rule{3, 0, 0, DstRule::Utc, 60};
    EXPECT_EQ(rule.description(), QString::fromUtf8("Last Sonntag of März at 01:00 UTC"));
}

} // namespace
