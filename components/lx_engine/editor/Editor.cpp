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
