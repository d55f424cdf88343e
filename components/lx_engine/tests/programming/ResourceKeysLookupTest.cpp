// The two look-ups over the legacy resource key table.

#include "components/lx_engine/programming/ResourceKeys.h"

#include <gtest/gtest.h>

TEST(ResourceKeysLookup, KeyOfAnId)
{
    ResourceKeys keys;
    keys.setKeys({{-1, QStringLiteral("never")}, {0, QStringLiteral("a.png")}, {5, QString()}});
    EXPECT_EQ(keys.resourceKey(0), QStringLiteral("a.png"));
    EXPECT_TRUE(keys.resourceKey(-1).isEmpty()); // -1 is no id, even when stored
    EXPECT_TRUE(keys.resourceKey(4).isEmpty());
    EXPECT_TRUE(keys.resourceKey(5).isEmpty());
    EXPECT_TRUE(ResourceKeys().resourceKey(0).isEmpty());
}

TEST(ResourceKeysLookup, IdsOfAKey)
{
    ResourceKeys keys;
    keys.setKeys({{-2, QStringLiteral("a.png")},
                  {9, QStringLiteral("a.png")},
                  {3, QStringLiteral("a.png")},
                  {4, QStringLiteral("A.png")},
                  {6, QStringLiteral("a.png ")}});
    // Exact, case-sensitive matches, ids ascending as unsigned numbers.
    EXPECT_EQ(keys.resourceIdsForKey(QStringLiteral("a.png")), (std::set<quint32>{3, 9, 0xFFFFFFFEu}));
    EXPECT_EQ(keys.resourceIdsForKey(QStringLiteral("A.png")), (std::set<quint32>{4}));
    EXPECT_TRUE(keys.resourceIdsForKey(QStringLiteral("b.png")).empty());
    EXPECT_TRUE(keys.resourceIdsForKey(QString()).empty());
}
