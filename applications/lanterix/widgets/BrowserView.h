#pragma once

// Stand-in: the project browser of one main window. It keeps its browser
// mode (0 to 7 with that mode's model proxy, 8 for none) and has the
// vertical scroll bar the timeline follows; the tree of project objects, its
// drag and drop and its context menus are not built.
//
// Thread: GUI. Ownership: a widget of its window; the proxy is not owned.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QWidget>

class BrowserModelProxy;
class QScrollBar;
class QTreeView;
class TanselAppEngine;

class LANTERIX_EXPORT BrowserView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kNoMode = 8;

    explicit BrowserView(TanselAppEngine *engine, QWidget *parent = nullptr);

    // `proxy` is the controller's proxy of the same number, null for mode 8.
    void setMode(int mode, BrowserModelProxy *proxy);
    int mode() const { return m_mode; }
    BrowserModelProxy *proxy() const { return m_proxy; }

    QScrollBar *verticalScrollBar() const;

private:
    TanselAppEngine *m_engine;
    QTreeView *m_tree;
    int m_mode = kNoMode;
    BrowserModelProxy *m_proxy = nullptr;
};
