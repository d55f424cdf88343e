#pragma once

// The process-wide live-output mask: which outputs of the simulation are
// really sent while the program drives live output. Filled when a project is
// initialised (rebuild), emptied when it closes (clear).
//
// Stand-in: it lacks the mask types, the selection sets, the channel masks,
// the signals and the change operations; it keeps whether its entries are
// built from the open project. The playback engine completes it.
//
// Thread: GUI. Made on first use and never destroyed.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QObject>

class LX_ENGINE_EXPORT OutputLiveMask : public QObject
{
    Q_OBJECT

public:
    static OutputLiveMask *instance();

    // Rebuilds the entries from the open project.
    void rebuild();
    // Removes the entries.
    void clear();
    bool isBuilt() const { return m_built; }

private:
    OutputLiveMask() = default;

    bool m_built = false;
};
