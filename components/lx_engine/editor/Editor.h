#pragma once

// The process-wide look editor: the look being edited in the program and its
// output to the playback engine.
//
// Stand-in: holds no look yet; reload only announces reloaded. The caches,
// clear, resetCaches and the change handlers are not here yet.
//
// Thread: GUI. Created on first use and never destroyed.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QObject>

class LX_ENGINE_EXPORT Editor : public QObject
{
    Q_OBJECT

public:
    static Editor *instance();

    // Clears the look from the engine, sends it again and emits reloaded.
    void reload();

Q_SIGNALS:
    void reloaded();

private:
    Editor() = default;
};
