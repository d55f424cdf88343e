#include "components/lx_engine/io/TriggerManager.h"

TriggerManager &TriggerManager::instance()
{
    // Never destroyed: the engine thread may reach it while the process ends.
    static TriggerManager *const manager = new TriggerManager;
    return *manager;
}

void TriggerManager::loadTriggers()
{
    m_loaded = true;
}

void TriggerManager::clearTriggers()
{
    m_loaded = false;
}
