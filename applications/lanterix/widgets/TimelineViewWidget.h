#pragma once

// Stand-in: the Timeline view (timelines and their programming). It has its place in the main windows,
// its name, a toolbar widget and the project life-cycle calls, but no
// content yet: initialise and clean do nothing and it reacts to no project
// change.
//
// Thread: GUI. Ownership: made once by the main-window controller, which
// owns it and moves it between windows; the toolbar widget is owned here.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QWidget>

#include <memory>

class ProgressHandler;
class TanselAppEngine;
class BrowserModelProxy;
class QScrollBar;

class LANTERIX_EXPORT TimelineViewWidget : public QWidget
{
    Q_OBJECT

public:
    // `engine` may be null (no services yet).
    explicit TimelineViewWidget(TanselAppEngine *engine, QWidget *parent = nullptr);

    // A project is open and its services are active.
    void initialise(ProgressHandler *progress);
    // The project is closing.
    void clean(ProgressHandler *progress);

    // The widget the window shows in its top row while this view is shown.
    QWidget *toolbarWidget() const { return m_toolbar.get(); }

    // Height of the header above the rows; the window's browser header
    // column takes the same height so that browser and rows line up.
    int headerHeight() const;
    // The scroll bar of the rows, kept in step with the project browser.
    QScrollBar *verticalScrollBar() const { return m_verticalScrollBar; }
    void setBrowserModelProxy(BrowserModelProxy *proxy) { m_browserProxy = proxy; }
    BrowserModelProxy *browserModelProxy() const { return m_browserProxy; }

private:
    TanselAppEngine *m_engine;
    std::unique_ptr<QWidget> m_toolbar;
    QScrollBar *m_verticalScrollBar = nullptr;
    BrowserModelProxy *m_browserProxy = nullptr;
};
