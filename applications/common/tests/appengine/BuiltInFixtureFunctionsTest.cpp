#include "applications/common/appengine/BuiltInFixtureFunctions.h"

#include <gtest/gtest.h>

#include <set>

TEST(BuiltInFixtureFunctions, TwentyEightFunctionsInTableOrder)
{
    const auto &table = builtInFixtureFunctions();
    ASSERT_EQ(table.size(), 28u);

    std::set<quint32> numbers;
    for (const BuiltInFixtureFunction &function : table) {
        SCOPED_TRACE(function.name.toStdString());
        EXPECT_LE(function.bitIndex, 7);
        EXPECT_FALSE(function.name.isEmpty());
        numbers.insert(function.objectNumber);
    }
    EXPECT_EQ(numbers.size(), 28u);
    EXPECT_EQ(*numbers.rbegin(), 27u); // exactly the numbers 0 to 27

    // Rows that pin the order and each category (bit of "ipcbsmla").
    const struct
    {
        size_t position;
        quint32 number;
        const char *name;
        quint8 bit;
    } rows[] = {
        {0, 0, "Intensity", 0},  {4, 4, "Colour Temperature", 2}, {5, 5, "Amber", 7},
        {8, 8, "Pan", 1},        {10, 11, "Colour", 2},           {11, 10, "Colour Mode", 2},
        {12, 13, "Colour 2", 2}, {13, 12, "Colour Mode 2", 2},    {17, 17, "Gobo <>", 3},
        {22, 22, "Iris", 4},     {27, 27, "Brightness", 7},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(table[r.position].objectNumber, r.number);
        EXPECT_EQ(table[r.position].name, QString::fromLatin1(r.name));
        EXPECT_EQ(table[r.position].bitIndex, r.bit);
    }
}
