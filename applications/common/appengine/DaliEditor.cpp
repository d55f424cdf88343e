#include "applications/common/appengine/DaliEditor.h"

DaliEditor::DaliEditor(DaliController *daliController, SimulationController *simulationController, QObject *parent)
    : QObject(parent)
    , m_daliController(daliController)
    , m_simulationController(simulationController)
{
}

DaliEditor::~DaliEditor() = default;

void DaliEditor::activateProject()
{
}

void DaliEditor::deactivateProject()
{
}

void DaliEditor::selectionChanged(const IdChangeSet &, const IdChangeSet &)
{
    ++m_selectionChangesHeard;
}
