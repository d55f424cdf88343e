#include "applications/lanterix/widgets/SceneEditor.h"

SceneEditor::SceneEditor(TanselSelectionManager *selectionManager, SimulationController *simulationController)
    : m_selectionManager(selectionManager)
    , m_simulationController(simulationController)
{
}

SceneEditor::~SceneEditor() = default;

void SceneEditor::selectionChanged(const IdChangeSet &, const IdChangeSet &)
{
    ++m_selectionChangesHeard;
}
