#pragma once

// The show-control core of the trigger runtime: the queue of trigger events,
// the project's triggers and their indexes, and the action runner.
//
// Stand-in: it lacks the event queue, the indexes, the condition checks and
// the actions; it keeps whether it holds the open project's triggers. The
// trigger runtime completes it.
//
// Thread: GUI for loading and clearing. Made at first use, never destroyed.

#include "components/lx_engine/LxEngineGlobal.h"

class LX_ENGINE_EXPORT TriggerManager
{
public:
    static TriggerManager &instance();

    // Takes the triggers of the current database.
    void loadTriggers();
    // Forgets them.
    void clearTriggers();
    bool hasProjectTriggers() const { return m_loaded; }

private:
    TriggerManager() = default;

    bool m_loaded = false;
};
