// The function look-up by name, with the two renamed functions found under
// their old names.

#include "applications/common/appengine/FixtureLibrary.h"

#include <gtest/gtest.h>

#include <vector>

TEST(FixtureLibrary, FunctionIndexMatchesExactlyAndKnowsTheRenamedBeamFunctions)
{
    FixtureLibrary library;
    library.setFunctionIndex(QStringLiteral("Red"), 3);
    library.setFunctionIndex(QStringLiteral("Beam Fx <>"), 40);
    library.setFunctionIndex(QStringLiteral("Beam Fx <> 2"), 41);
    struct Case
    {
        QString name;
        int expected;
    };
    const std::vector<Case> cases{
        {QStringLiteral("Red"), 3},
        {QStringLiteral("red"), -1}, // case-sensitive
        {QStringLiteral("Red "), -1},
        {QStringLiteral("Beam Fx"), 40},
        {QStringLiteral("Beam Fx 2"), 41},
        {QStringLiteral("Beam Fx 3"), -1},
        {QString(), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(library.functionIndex(c.name), c.expected);
    }

    // A name of its own wins over the old-name rule.
    library.setFunctionIndex(QStringLiteral("Beam Fx"), 7);
    EXPECT_EQ(library.functionIndex(QStringLiteral("Beam Fx")), 7);
}
