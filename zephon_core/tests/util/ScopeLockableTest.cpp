#include "zephon_core/util/ScopeLockable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records each hook with the lock state it saw.
class RecordingLockable : public ScopeLockable
{
public:
    std::vector<std::string> events;

protected:
    void firstLocked() override { events.push_back(isLocked() ? "first(locked)" : "first(unlocked)"); }
    void lastUnlocked() override { events.push_back(isLocked() ? "last(locked)" : "last(unlocked)"); }
};

} // namespace

TEST(ScopeLockable, HooksRunOnFirstLockAndLastUnlockOnly)
{
    RecordingLockable object;
    object.lock();
    object.lock();
    EXPECT_EQ(object.events, (std::vector<std::string>{"first(locked)"}));
    object.unlock();
    EXPECT_TRUE(object.isLocked());
    EXPECT_EQ(object.events.size(), 1u);
    object.unlock();
    EXPECT_FALSE(object.isLocked());
    // Each hook runs after the count changed.
    EXPECT_EQ(object.events, (std::vector<std::string>{"first(locked)", "last(unlocked)"}));
}

TEST(ScopeLockable, UnbalancedUnlockIsIgnoredAndCountStaysAtZero)
{
    RecordingLockable object;
    object.unlock();
    EXPECT_FALSE(object.isLocked());
    EXPECT_TRUE(object.events.empty());
    // Had the count gone below zero, this lock would not be the first one.
    object.lock();
    EXPECT_EQ(object.events, (std::vector<std::string>{"first(locked)"}));
    object.unlock();
    EXPECT_FALSE(object.isLocked());
}

TEST(ScopeLockable, GuardUnlocksWhenLeftByException)
{
    RecordingLockable object;
    EXPECT_THROW(
        {
            const ScopeLockable::Guard outer(object);
            const ScopeLockable::Guard inner(object);
            EXPECT_TRUE(object.isLocked());
            throw std::runtime_error("leave the scope");
        },
        std::runtime_error);
    EXPECT_FALSE(object.isLocked());
    EXPECT_EQ(object.events, (std::vector<std::string>{"first(locked)", "last(unlocked)"}));
}
