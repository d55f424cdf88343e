#pragma once

// Stand-in: the Mapping view (pixel mapping, compositions and the media library). It has its place in the main windows,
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

class LANTERIX_EXPORT MappingViewWidget : public QWidget
{
    Q_OBJECT

public:
    // `engine` may be null (no services yet).
    explicit MappingViewWidget(TanselAppEngine *engine, QWidget *parent = nullptr);

    // A project is open and its services are active.
    void initialise(ProgressHandler *progress);
    // The project is closing.
    void clean(ProgressHandler *progress);

    // The widget the window shows in its top row while this view is shown.
    QWidget *toolbarWidget() const { return m_toolbar.get(); }

    // The view's own mode; modeChanged announces a new one.
    int mode() const { return m_mode; }
    void setMode(int mode);
    // The widget the window shows above the project browser while this view
    // is shown; owned by the view.
    QWidget *browserHeader() const { return m_browserHeader.get(); }

Q_SIGNALS:
    void modeChanged(int mode);

private:
    TanselAppEngine *m_engine;
    std::unique_ptr<QWidget> m_toolbar;
    int m_mode = 1;
    std::unique_ptr<QWidget> m_browserHeader;
};
