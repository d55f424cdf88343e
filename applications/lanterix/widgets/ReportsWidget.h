#pragma once

// The reports window: tables about the project (patch, fixtures, controllers) that can be saved.
//
// Stand-in: it lacks the report tables; an empty window whose change
// operations take the records and change nothing.
//
// Thread: GUI. A top-level widget deleted when it is closed.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QWidget>

class FixtureLibrary;
class GuiFeaturesManager;
class NodeController;

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

class LANTERIX_EXPORT ReportsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ReportsWidget(FixtureLibrary *fixtureLibrary, GuiFeaturesManager *guiFeaturesManager, NodeController *nodeController, QWidget *parent = nullptr);
    ~ReportsWidget() override;

    // A committed change of a project array or of a watched section object,
    // from the application engine's change fan-out while the window is open.
    void arrayChanged(const Archive::ArrayChangeSignal &change);
    void objectChanged(const Archive::ObjectChangeSignal &change);

private:
    FixtureLibrary *m_fixtureLibrary = nullptr;
    GuiFeaturesManager *m_guiFeaturesManager = nullptr;
    NodeController *m_nodeController = nullptr;
};
