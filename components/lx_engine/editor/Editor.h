#pragma once

// The process-wide look editor: the look being edited in the program and its
// output to the playback engine.
//
// Stand-in: holds no look yet; reload only announces reloaded. resetCaches
// and clear only keep whether the caches are set up for a project. The
// caches themselves, the selection connection and the change handlers are
// not here yet.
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
    // Resets the caches for the project just opened.
    void resetCaches();
    // Drops the caches and the selection connection (project closed).
    void clear();
    bool hasProjectCaches() const { return m_projectCaches; }

Q_SIGNALS:
    void reloaded();

private:
    Editor() = default;

    bool m_projectCaches = false;
};
