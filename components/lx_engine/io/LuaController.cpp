#include "components/lx_engine/io/LuaController.h"

LuaController &LuaController::instance()
{
    // Never destroyed: script callbacks may reach it while the process ends.
    static LuaController *const controller = new LuaController;
    return *controller;
}

void LuaController::open()
{
    m_open = true;
}

void LuaController::close()
{
    m_open = false;
}
