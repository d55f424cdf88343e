#pragma once

// A tool button that opens a menu but draws no menu indicator (the main
// menu's button shows its icon alone).
//
// Thread: GUI. Ownership: a widget of its toolbar.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QToolButton>

class LANTERIX_EXPORT ToolButtonWithoutMenuArrow : public QToolButton
{
    Q_OBJECT

public:
    explicit ToolButtonWithoutMenuArrow(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
