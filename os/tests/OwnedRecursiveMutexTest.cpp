#include "os/OwnedRecursiveMutex.h"

#include "os/OsThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

TEST(OwnedRecursiveMutex, RecordsOwnerOnLockAndClearsItOnEveryUnlock)
{
    OwnedRecursiveMutex mutex;
    EXPECT_EQ(mutex.ownerId(), OwnedRecursiveMutex::kNoOwner);

    mutex.lock();
    EXPECT_EQ(mutex.ownerId(), qint64(currentThreadId()));
    mutex.lock(); // recursive
    mutex.unlock();
    // Cleared by the inner unlock although the outer level is still held.
    EXPECT_EQ(mutex.ownerId(), OwnedRecursiveMutex::kNoOwner);

    // Still held: another thread cannot take it, and the owner stays as it is.
    bool otherTook = true;
    std::thread([&] { otherTook = mutex.try_lock(); }).join();
    EXPECT_FALSE(otherTook);
    EXPECT_EQ(mutex.ownerId(), OwnedRecursiveMutex::kNoOwner);
    mutex.unlock();

    qint64 ownerSeen = 0;
    quint32 otherId = 0;
    std::thread([&] {
        std::lock_guard lock(mutex);
        otherId = currentThreadId();
        ownerSeen = mutex.ownerId();
    }).join();
    EXPECT_NE(otherId, currentThreadId());
    EXPECT_EQ(ownerSeen, qint64(otherId));
    EXPECT_EQ(mutex.ownerId(), OwnedRecursiveMutex::kNoOwner);
}
