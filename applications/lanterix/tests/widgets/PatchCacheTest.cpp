#include "applications/lanterix/widgets/PatchCache.h"

#include <gtest/gtest.h>

namespace {

PatchRecordContainer::Entry record(quint32 universe, qint32 number, quint16 firstWord)
{
    PatchRecordContainer::Entry entry;
    entry.universe = universe;
    entry.number = number;
    entry.part = 0;
    entry.byteValue = 1;
    entry.wordValues = {firstWord, 3, 0};
    return entry;
}

} // namespace

TEST(PatchCache, OneProcessWideCacheAnsweringByUniverseInInsertionOrder)
{
    PatchCache &cache = PatchCache::instance();
    EXPECT_EQ(&cache, &PatchCache::instance());
    cache.clear();

    const auto a = record(7, 10, 0);
    const auto b = record(8, 11, 0);
    const auto c = record(7, 12, 40);
    cache.insertRecord(c);
    cache.insertRecord(b);
    cache.insertRecord(a);
    cache.insertRecord(c); // an equal record is held once

    EXPECT_EQ(cache.findPatchByUniverse(7), (std::vector<PatchRecordContainer::Entry>{c, a}));
    EXPECT_EQ(cache.findPatchByUniverse(8), (std::vector<PatchRecordContainer::Entry>{b}));
    EXPECT_TRUE(cache.findPatchByUniverse(9).empty());

    cache.clear();
    EXPECT_TRUE(cache.findPatchByUniverse(7).empty());
}

TEST(PatchRecordContainer, NewRecordStartsFromTheCopiedRecordDefaults)
{
    const PatchRecordContainer::Entry entry;
    EXPECT_EQ(entry.number, -1);
    EXPECT_EQ(entry.part, -1);
    EXPECT_EQ(entry.byteValue, 255);
    EXPECT_EQ(entry.wordValues, (std::array<quint16, 3>{0, 0, 0}));
}
