#pragma once

// The editing controller of DALI looks: the look being edited and the project's DALI fixtures it
// draws on.
//
// Stand-in: it lacks the edited look, the fixtures and their caches.
//
// Thread: GUI. Owned by the application engine.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QObject>

class DaliController;
class SimulationController;
class IdChangeSet;

class QUELBY_COMMON_EXPORT DaliEditor : public QObject
{
    Q_OBJECT

public:
    explicit DaliEditor(DaliController *daliController, SimulationController *simulationController, QObject *parent = nullptr);
    ~DaliEditor() override;

    // Loads the project's DALI fixtures (project activation).
    void activateProject();

    // Clears the edited look and its caches (project deactivation).
    void deactivateProject();

    // Told of every selection change; the stand-in counts them.
    void selectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected);
    int selectionChangesHeard() const { return m_selectionChangesHeard; }

private:
    int m_selectionChangesHeard = 0;
    DaliController *m_daliController = nullptr;
    SimulationController *m_simulationController = nullptr;
};
