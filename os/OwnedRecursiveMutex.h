#pragma once

// A recursive mutex that remembers the thread that took it last, so that a
// stuck lock can be traced to its holder. Any thread. Meets the standard
// Lockable requirements, so std::lock_guard and std::unique_lock work on it.

#include "os/OsGlobal.h"

#include <atomic>
#include <mutex>

class QUELBY_OS_EXPORT OwnedRecursiveMutex
{
public:
    static constexpr qint64 kNoOwner = -1;

    OwnedRecursiveMutex() = default;
    OwnedRecursiveMutex(const OwnedRecursiveMutex &) = delete;
    OwnedRecursiveMutex &operator=(const OwnedRecursiveMutex &) = delete;

    // Blocks until the calling thread holds the mutex (again, when it already
    // does), then records currentThreadId() as the owner.
    void lock();
    // As lock() when the mutex is free or already held by the caller;
    // otherwise returns false at once and leaves the owner as it was.
    [[nodiscard]] bool try_lock();
    // Releases one level of holding. The owner becomes kNoOwner on every
    // unlock, also on an inner one while the caller still holds outer levels.
    void unlock();

    // The thread id recorded by the last lock, or kNoOwner after an unlock.
    // A snapshot: it may change as soon as it is read.
    [[nodiscard]] qint64 ownerId() const;

private:
    std::recursive_mutex m_mutex;
    std::atomic<qint64> m_ownerId{kNoOwner};
};
