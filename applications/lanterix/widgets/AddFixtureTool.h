#pragma once

// The layout tool that adds fixtures of the chosen fixture model to the current layout.
//
// Stand-in: it lacks the adding mode on the plan and its custom-properties model; it keeps the
// chosen fixture model only.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QObject>

class TanselAppEngine;

class LANTERIX_EXPORT AddFixtureTool : public QObject
{
    Q_OBJECT

public:
    explicit AddFixtureTool(TanselAppEngine *engine, QObject *parent = nullptr);
    ~AddFixtureTool() override;

    // Refreshes its custom-properties model (activation and custom-property changes).
    void refreshCustomProperties();

    // The chosen fixture model; -1 none.
    qint32 fixtureModel() const { return m_fixtureModel; }

    // Chooses the fixture model to add; -1 chooses none, which ends the adding mode.
    void selectFixtureModel(qint32 model);

private:
    TanselAppEngine *m_engine = nullptr;
    qint32 m_fixtureModel = -1;
};
