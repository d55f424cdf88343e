#include "components/lx_engine/editor/Editor.h"

Editor *Editor::instance()
{
    // Never destroyed: other process-wide objects may reach it while they end.
    static Editor *const editor = new Editor;
    return editor;
}

void Editor::reload()
{
    Q_EMIT reloaded();
}

void Editor::resetCaches()
{
    m_projectCaches = true;
}

void Editor::clear()
{
    m_projectCaches = false;
}
