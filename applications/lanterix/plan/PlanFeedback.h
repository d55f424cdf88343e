#pragma once

// The live feedback elements of the plan view: what each fixture shows while the playback engine
// runs.
//
// Stand-in: it lacks the elements, the timer and the playback engine's dirty-mask callback.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QObject>

class GoboLibrary;

class LANTERIX_EXPORT PlanFeedback : public QObject
{
    Q_OBJECT

public:
    explicit PlanFeedback(GoboLibrary *goboLibrary, QObject *parent = nullptr);
    ~PlanFeedback() override;

    // Rebuilds its elements for the project's fixtures (project activation).
    void activateProject();

    // Stops its timer, removes its dirty-mask callback and deletes its elements (project
    // deactivation).
    void deactivateProject();

private:
    GoboLibrary *m_goboLibrary = nullptr;
};
