#pragma once

// The live editor of static scenes: what is edited is sent to the playback engine while the
// Scene view shows it. Held by a shared pointer so that it can hand out shared pointers to
// itself.
//
// Stand-in: it lacks the edited scene, the live output and the change operations; it holds its
// collaborators only.
//
// Thread: GUI. Owned by the application engine through a shared pointer.

#include "applications/lanterix/LanterixGlobal.h"

class SimulationController;
class TanselSelectionManager;
class IdChangeSet;

class LANTERIX_EXPORT SceneEditor
{
public:
    SceneEditor(TanselSelectionManager *selectionManager, SimulationController *simulationController);
    virtual ~SceneEditor();

    // Told of every selection change; the stand-in counts them.
    void selectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected);
    int selectionChangesHeard() const { return m_selectionChangesHeard; }

private:
    int m_selectionChangesHeard = 0;
    TanselSelectionManager *m_selectionManager = nullptr;
    SimulationController *m_simulationController = nullptr;
};
