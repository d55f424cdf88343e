#pragma once

// The "Controller Log Viewer" tool window: the log of a chosen controller.
//
// Stand-in: it lacks the log and the controller chooser; it shows a note.
//
// Thread: GUI. A top-level window even when it has a parent. The engine is
// not owned and must outlive the widget.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QWidget>

class TanselAppEngine;

class LANTERIX_EXPORT ControllerLogWidget : public QWidget
{
    Q_OBJECT

public:
    // `engine` may be null (no services yet).
    explicit ControllerLogWidget(TanselAppEngine *engine, QWidget *parent = nullptr);

    // Reads the open project's controllers anew.
    void refresh();
    // The project closed: the controller chooser is reset.
    void clear();

private:
    TanselAppEngine *m_engine;
};
