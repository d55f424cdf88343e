#pragma once

// The quick-script controller: the Lua interpreter that runs the project's
// trigger scripts, with the script API registered in it.
//
// Stand-in: it has no interpreter yet; it keeps whether one is open. The
// trigger runtime completes it.
//
// Thread: GUI for opening and closing. Made at first use, never destroyed.

#include "components/lx_engine/LxEngineGlobal.h"

class LX_ENGINE_EXPORT LuaController
{
public:
    static LuaController &instance();

    // Creates the interpreter and registers the script API.
    void open();
    // Closes the interpreter and forgets the scripts.
    void close();
    bool isOpen() const { return m_open; }

private:
    LuaController() = default;

    bool m_open = false;
};
