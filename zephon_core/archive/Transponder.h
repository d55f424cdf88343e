#pragma once

// A receiver of the database's change signals. Subclasses subscribe to one
// array or one object and act in notify(), which the committing thread calls
// while it delivers a commit's changes (see Database). Thread: notify runs on
// the committing thread, while the database's delivery lock is held.

#include "zephon_core/ZephonCoreGlobal.h"

class ZEPHON_CORE_EXPORT Transponder
{
public:
    // Base of the signals a transponder receives.
    class ZEPHON_CORE_EXPORT Signal
    {
    public:
        virtual ~Signal();
    };

    virtual ~Transponder();
    // Does nothing in the base.
    virtual void notify(const Signal &signal);
};
