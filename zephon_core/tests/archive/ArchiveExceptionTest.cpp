#include "zephon_core/archive/ArchiveException.h"

#include <gtest/gtest.h>

#include <cstring>

using Archive::archive_exception;

TEST(ArchiveException, WhatPrintsCodeAndIdsUnsigned)
{
    const struct
    {
        const char *name;
        archive_exception error;
        const char *expected;
    } cases[] = {
        {"all ids given", archive_exception(20, 5, 2, 1), "Archive error 20 (ObjId 5, ArrayId 2, dbId 1)"},
        {"ids that do not apply", archive_exception(1), "Archive error 1 (ObjId 4294967295, ArrayId 4294967295, dbId 4294967295)"},
        {"object -1 only", archive_exception(8, Archive::kNoObject, 3, 1), "Archive error 8 (ObjId 4294967295, ArrayId 3, dbId 1)"},
        {"largest values", archive_exception(2147483647, 4294967294u, 4294967294u, 2147483647),
         "Archive error 2147483647 (ObjId 4294967294, ArrayId 4294967294, dbId 2147483647)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.error.what(), c.expected);
        EXPECT_LT(std::strlen(c.error.what()), 128u);
    }
    const archive_exception error(15, 4, 9, 2);
    EXPECT_EQ(error.code(), 15);
    EXPECT_EQ(error.objectId(), 4u);
    EXPECT_EQ(error.arrayId(), 9u);
    EXPECT_EQ(error.databaseId(), 2);
}

TEST(ArchiveException, ErrorTextCoversTheTableAndNothingElse)
{
    const struct
    {
        int code;
        const char *text;
    } cases[] = {
        {0, "Internal error"},
        {1, "Commit failure"},
        {3, "Database not present"},
        {8, "Array not present"},
        {15, "Edit transaction calling transponders"},
        {16, "ID allocation failed on add"},
        {23, "Restored invalid object"},
        {28, "Directory number already used"},
        {29, "Restored invalid object"},       // repeats 23
        {30, "Directory number already used"}, // repeats 28
        {33, "Not recording edits"},
        {34, "Unknown error"},
        {-1, "Unknown error"},
        {2147483647, "Unknown error"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Archive::errorText(c.code), QString::fromLatin1(c.text));
    }
}
