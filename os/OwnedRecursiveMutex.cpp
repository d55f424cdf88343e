#include "os/OwnedRecursiveMutex.h"

#include "os/OsThread.h"

void OwnedRecursiveMutex::lock()
{
    m_mutex.lock();
    m_ownerId.store(qint64(currentThreadId()), std::memory_order_relaxed);
}

bool OwnedRecursiveMutex::try_lock()
{
    if (!m_mutex.try_lock())
        return false;
    m_ownerId.store(qint64(currentThreadId()), std::memory_order_relaxed);
    return true;
}

void OwnedRecursiveMutex::unlock()
{
    m_ownerId.store(kNoOwner, std::memory_order_relaxed);
    m_mutex.unlock();
}

qint64 OwnedRecursiveMutex::ownerId() const
{
    return m_ownerId.load(std::memory_order_relaxed);
}
