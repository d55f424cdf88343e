#pragma once

// The toolbar at the right of every main window's top row. Actions come and
// go while the window shows (status actions appear and vanish); the toolbar
// lays them out at once instead of on the next pass of the event loop, so
// the row never flickers through an intermediate layout.
//
// Thread: GUI. Ownership: a widget of its window.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QToolBar>

class LANTERIX_EXPORT MainToolbar : public QToolBar
{
    Q_OBJECT

public:
    explicit MainToolbar(QWidget *parent = nullptr);

protected:
    void actionEvent(QActionEvent *event) override;
};
