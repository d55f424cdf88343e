#include "components/lx_engine/output/ModelPredicates.h"
#include "components/lx_engine/programming/SharedConstantNames.h"

#include <gtest/gtest.h>

using namespace ModelPredicates;

TEST(ModelPredicates, PatchPointOfElement)
{
    struct Case
    {
        qint32 mode;
        quint32 perPoint;
        quint32 element;
        quint32 expected;
    };
    const Case cases[] = {
        {0, 4, 0, 0}, {0, 4, 3, 0}, {0, 4, 4, 1}, {0, 4, 9, 2}, {1, 1, 7, 7},
        {2, 4, 9, kNoPatchPoint}, {3, 1, 0, kNoPatchPoint}, {-1, 1, 0, kNoPatchPoint},
        {0, 0, 5, kNoPatchPoint}, // no patch points rather than a division by zero
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << "/" << c.perPoint << "/" << c.element);
        EXPECT_EQ(patchPointOfElement(c.mode, c.perPoint, c.element), c.expected);
    }
}

TEST(ModelPredicates, ConditionKindsWithVariables)
{
    for (qint32 kind = -2; kind <= 20; ++kind)
        EXPECT_EQ(conditionKindSupportsVariables(kind), kind == 12 || kind == 14 || kind == 16) << kind;
}

TEST(SharedConstantNames, OpacityPathNamesAndIndices)
{
    using namespace SharedConstantNames;
    ASSERT_EQ(opacityPathNames().size(), 8);
    for (quint16 i = 0; i < kOpacityPathCount; ++i) {
        bool ok = false;
        EXPECT_EQ(opacityPathIndex(opacityPathName(i), &ok), i);
        EXPECT_TRUE(ok);
    }
    EXPECT_EQ(opacityPathName(0), QStringLiteral("Constant"));
    EXPECT_EQ(opacityPathName(7), QStringLiteral("OscillateSine"));
    EXPECT_EQ(opacityPathName(kNoOpacityPath), QString());
    for (const QString &name : {QStringLiteral("fadeOutLinear"), QString(), QStringLiteral("Linear")}) {
        bool ok = true;
        EXPECT_EQ(opacityPathIndex(name, &ok), kNoOpacityPath) << name.toStdString();
        EXPECT_FALSE(ok);
    }
    EXPECT_EQ(defaultFontFamily(), QStringLiteral("DejaVu Sans"));
}
