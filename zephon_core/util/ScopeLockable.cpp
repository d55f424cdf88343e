#include "zephon_core/util/ScopeLockable.h"

ScopeLockable::~ScopeLockable() = default;

void ScopeLockable::lock()
{
    if (m_lockCount++ == 0)
        firstLocked();
}

void ScopeLockable::unlock()
{
    if (m_lockCount == 0)
        return;
    if (m_lockCount-- == 1)
        lastUnlocked();
}

void ScopeLockable::firstLocked() {}

void ScopeLockable::lastUnlocked() {}
