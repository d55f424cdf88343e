#pragma once

// Stand-in: the buttons under a window's browser header (new object, folder
// and filter buttons of the shown browser mode). It keeps the mode; the
// buttons themselves are not built.
//
// Thread: GUI. Ownership: a widget of its window.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QWidget>

class TanselAppEngine;

class LANTERIX_EXPORT BrowserButtonBar : public QWidget
{
    Q_OBJECT

public:
    explicit BrowserButtonBar(TanselAppEngine *engine, QWidget *parent = nullptr);

    // Same numbers as BrowserView::setMode.
    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }

private:
    TanselAppEngine *m_engine;
    int m_mode = 8;
};
