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

TEST(PatchCache, FindsFixtureRecordsAndPartsByPackedKey)
{
    PatchCache &cache = PatchCache::instance();
    cache.clear();
    const auto pixture = [](qint32 number, qint32 container) {
        auto entry = record(1, number, 0);
        entry.container = container;
        return entry;
    };
    const auto fixture = record(1, 5, 0);
    const auto inContainer = pixture(5, 3);
    const auto highContainer = pixture(6, 300);
    const auto noContainer = pixture(6, -1);
    const auto hugeNumber = pixture(0x1000000, 4);
    const auto negativeNumber = pixture(-2, 4);
    for (const auto &entry : {fixture, inContainer, highContainer, noContainer, hugeNumber, negativeNumber})
        cache.insertRecord(entry);

    EXPECT_EQ(cache.findPatchByFixture(5), (std::vector<PatchRecordContainer::Entry>{fixture}))
        << "a pixture of the same number is no fixture record";

    const struct
    {
        const char *name;
        quint32 key;
        std::vector<PatchRecordContainer::Entry> expected;
    } cases[] = {
        {"container in the low byte", 5u << 8 | 3u, {inContainer}},
        {"container 255 and above, and none, share 255", 6u << 8 | 255u, {highContainer, noContainer}},
        {"numbers from 0xFFFFFF on, and negative ones, saturate", 0xFFFFFFu << 8 | 4u, {hugeNumber, negativeNumber}},
        {"a fixture record's part is its number with container 255", 5u << 8 | 255u, {fixture}},
        {"no such part", 7u << 8 | 3u, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cache.findPatchByFixturePart(c.key), c.expected);
    }
    cache.clear();
}

TEST(PatchRecordContainer, NewRecordStartsFromTheCopiedRecordDefaults)
{
    const PatchRecordContainer::Entry entry;
    EXPECT_EQ(entry.number, -1);
    EXPECT_EQ(entry.part, -1);
    EXPECT_EQ(entry.byteValue, 255);
    EXPECT_EQ(entry.wordValues, (std::array<quint16, 3>{0, 0, 0}));
}
