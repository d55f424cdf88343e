// The id-addressed, ordered table: id allocation and growth, the walk order,
// erasing, copies, and the failures of misuse.

#include "zephon_core/containers/sortvector.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// A table shaped as a timeline's: 256 slots to start, growing by 256 up to
// 16384.
constexpr quint32 kCapacity = 16384;
constexpr quint32 kStep = 256;

struct TestElement : sortvector_el
{
    explicit TestElement(int value = 0)
        : value(value)
    {
    }
    std::unique_ptr<sortvector_el> clone() const override { return std::make_unique<TestElement>(*this); }

    int value;
};

// Ordered by value rather than by id.
struct ValueOrdered : TestElement
{
    using TestElement::TestElement;
    bool less(const sortvector_el &other) const override
    {
        return value < static_cast<const ValueOrdered &>(other).value;
    }
    std::unique_ptr<sortvector_el> clone() const override { return std::make_unique<ValueOrdered>(*this); }
};

using Table = sortvector<TestElement>;

Table timelineTable()
{
    return Table(kCapacity, kStep, 256);
}

template <class T>
std::vector<int> walkIds(const sortvector<T> &table)
{
    std::vector<int> ids;
    for (const T &element : table)
        ids.push_back(element.getId());
    return ids;
}

} // namespace

TEST(SortVector, TakesTheLowestFreeIdAndReusesErasedOnes)
{
    Table table = timelineTable();
    EXPECT_EQ(table.slotCount(), 256u);
    EXPECT_EQ(table.highestId(), -1);
    EXPECT_EQ(table.insert(std::make_unique<TestElement>()), 0);
    EXPECT_EQ(table.insert(std::make_unique<TestElement>()), 1);
    EXPECT_EQ(table.insert(std::make_unique<TestElement>()), 2);
    table.erase(1);
    EXPECT_FALSE(table.exists(1));
    EXPECT_EQ(table.insert(std::make_unique<TestElement>(7)), 1);
    EXPECT_EQ(table.at(1).value, 7);
    EXPECT_EQ(table.size(), 3);
    EXPECT_EQ(table.highestId(), 2);
}

TEST(SortVector, RequestedIdsGrowTheTableInSteps)
{
    struct Case
    {
        const char *name;
        int id;
        int answer;
        quint32 slots;
    };
    const Case cases[] = {
        {"inside the table", 255, 255, 256},
        {"just beyond", 256, 256, 512},
        {"well beyond", 300, 300, 512},
        {"a step further", 600, 600, 768},
        {"last id of the capacity", int(kCapacity) - 1, int(kCapacity) - 1, kCapacity},
        {"beyond the capacity", int(kCapacity), -1, 256},
        {"beyond 16 bits", 70000, -1, 256},
        {"negative", -2, -1, 256},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Table table = timelineTable();
        auto element = std::make_unique<TestElement>(5);
        EXPECT_EQ(table.insert(std::move(element), c.id), c.answer);
        EXPECT_EQ(table.slotCount(), c.slots);
        if (c.answer >= 0) {
            EXPECT_EQ(element, nullptr);
            EXPECT_EQ(table.highestId(), c.answer);
            EXPECT_EQ(table.at(c.answer).getId(), c.answer);
        } else {
            ASSERT_NE(element, nullptr) << "a refused element stays with the caller";
            EXPECT_EQ(element->value, 5);
            EXPECT_TRUE(table.empty());
        }
    }

    // A taken id is refused and the element left with the caller.
    Table table = timelineTable();
    ASSERT_EQ(table.insert(std::make_unique<TestElement>(), 4), 4);
    auto second = std::make_unique<TestElement>(9);
    EXPECT_EQ(table.insert(std::move(second), 4), -1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(table.size(), 1);
}

TEST(SortVector, FullTableRefusesFurtherElements)
{
    Table table = timelineTable();
    for (quint32 i = 0; i < kCapacity; ++i)
        ASSERT_EQ(table.insert(std::make_unique<TestElement>()), int(i));
    EXPECT_EQ(table.slotCount(), kCapacity);
    auto extra = std::make_unique<TestElement>(3);
    EXPECT_EQ(table.insert(std::move(extra)), -1);
    EXPECT_NE(extra, nullptr);
    EXPECT_EQ(table.size(), int(kCapacity));
}

TEST(SortVector, WalksInOrderAndTracksTheHighestId)
{
    Table table = timelineTable();
    for (const int id : {5, 1, 3})
        ASSERT_EQ(table.insert(std::make_unique<TestElement>(id * 10), id), id);
    EXPECT_EQ(walkIds(table), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(table.highestId(), 5);

    table.erase(5);
    EXPECT_EQ(table.highestId(), 3);
    EXPECT_EQ(walkIds(table), (std::vector<int>{1, 3}));

    // Erasing at a position answers the position after it.
    auto next = table.erase(table.begin());
    ASSERT_NE(next, table.end());
    EXPECT_EQ(next->getId(), 3);
    EXPECT_EQ(table.highestId(), 3);
    table.erase(3);
    EXPECT_EQ(table.highestId(), -1);
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.begin(), table.end());

    // Another order than the ids'.
    sortvector<ValueOrdered> byValue(kCapacity, kStep, 256);
    byValue.insert(std::make_unique<ValueOrdered>(30));
    byValue.insert(std::make_unique<ValueOrdered>(10));
    byValue.insert(std::make_unique<ValueOrdered>(20));
    EXPECT_EQ(walkIds(byValue), (std::vector<int>{1, 2, 0}));
}

TEST(SortVector, CopiesKeepIdsOrderAndOwnTheirElements)
{
    Table table = timelineTable();
    for (const int id : {300, 1, 7})
        ASSERT_EQ(table.insert(std::make_unique<TestElement>(id), id), id);

    Table copy(table);
    EXPECT_EQ(walkIds(copy), (std::vector<int>{1, 7, 300}));
    EXPECT_EQ(copy.slotCount(), table.slotCount());
    EXPECT_EQ(copy.highestId(), 300);
    EXPECT_EQ(copy.size(), 3);
    EXPECT_EQ(copy.at(300).value, 300);
    EXPECT_NE(&copy.at(7), &table.at(7));

    copy.at(7).value = -1;
    copy.erase(1);
    EXPECT_EQ(table.at(7).value, 7);
    EXPECT_TRUE(table.exists(1));

    Table assigned = timelineTable();
    assigned.insert(std::make_unique<TestElement>(), 2);
    assigned = table;
    EXPECT_EQ(walkIds(assigned), (std::vector<int>{1, 7, 300}));
    EXPECT_FALSE(assigned.exists(2));

    // A new element after the copy still links in order.
    ASSERT_EQ(copy.insert(std::make_unique<TestElement>(), 5), 5);
    EXPECT_EQ(walkIds(copy), (std::vector<int>{5, 7, 300}));

    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.slotCount(), 0u);
    EXPECT_EQ(table.highestId(), -1);
    EXPECT_EQ(table.insert(std::make_unique<TestElement>()), 0) << "a cleared table grows again";
}

TEST(SortVectorDeathTest, MisusedIdsEndTheProcess)
{
    Table table = timelineTable();
    table.insert(std::make_unique<TestElement>(), 2);
    const Table &constTable = table;
    EXPECT_DEATH(table.at(1), "Assert: 'vector\\[id\\] != nullptr' is FALSE");
    EXPECT_DEATH(constTable.at(5000), "Assert: 'vector\\[id\\] != nullptr' is FALSE");
    EXPECT_DEATH(table.erase(3), "Assert: 'exists\\(id\\)' is FALSE");
    EXPECT_DEATH(table.erase(table.end()), "Assert: 'exists\\(it->getId\\(\\)\\)' is FALSE");
}

TEST(SortVector, UnlinkingANodeOutsideAListIsALogicError)
{
    TestElement loose;
    try {
        poly_list::unlink(&loose);
        FAIL() << "no error";
    } catch (const std::logic_error &error) {
        EXPECT_STREQ(error.what(), "poly_list unlink failed as object not in list");
    }
}
