#pragma once

// Counts nested locks of an object and tells the object when the first lock
// is taken (firstLocked) and when the last one is released (lastUnlocked).
// It carries no mutex: it is a re-entrancy and batching device for objects
// that live on one thread. Thread: the owner's; the count is a plain integer,
// so every lock and unlock must come from that thread.
//
// The hooks run inside lock() and unlock(), after the count has changed. A
// hook may lock and unlock the same object again; it then sees the new count
// and may trigger the other hook recursively. Destroying a locked object runs
// no hook.

#include "zephon_core/ZephonCoreGlobal.h"

class ZEPHON_CORE_EXPORT ScopeLockable
{
public:
    // Locks the object for the guard's lifetime, on every path out of the
    // scope (exceptions included). The object must outlive the guard.
    class Guard
    {
    public:
        explicit Guard(ScopeLockable &object) : m_object(&object) { m_object->lock(); }
        ~Guard() { m_object->unlock(); }
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;

    private:
        ScopeLockable *m_object;
    };

    ScopeLockable() = default;
    virtual ~ScopeLockable();
    ScopeLockable(const ScopeLockable &) = delete;
    ScopeLockable &operator=(const ScopeLockable &) = delete;

    // Adds one to the count; from 0 to 1 it calls firstLocked().
    void lock();
    // Takes one from the count; from 1 to 0 it calls lastUnlocked(). An unlock
    // without a matching lock is ignored (the count never goes below 0).
    void unlock();
    bool isLocked() const { return m_lockCount != 0; }

protected:
    virtual void firstLocked();
    virtual void lastUnlocked();

private:
    qint32 m_lockCount = 0;
};
