#pragma once

// The layout editor's current layout and its tab model: which layouts are
// open as tabs and which one is current. Activation restores the state saved
// in the project (LayoutManagerState, array 35 object 2); deactivation
// selects no layout.
//
// Stand-in: it lacks the tab model, the plan transforms and the change
// operations (controllers, layouts, background elements, its state object);
// it keeps the current layout and the open tabs only.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QObject>

#include <vector>

class TanselAppEngine;
class ArchiveObjectEvent;

class LANTERIX_EXPORT LayoutManager : public QObject
{
    Q_OBJECT

public:
    explicit LayoutManager(TanselAppEngine *engine, QObject *parent = nullptr);
    ~LayoutManager() override;

    // The current layout; -1 none.
    qint32 currentLayout() const { return m_currentLayout; }
    const std::vector<quint32> &tabs() const { return m_tabs; }

    // Makes `layout` current (-1 none); currentChanged when it changes.
    void selectLayout(qint32 layout);

    // Restores the tabs and the current layout from the committed layout
    // manager state of the current database; nothing when there is none.
    void activateProject();
    // Deactivates the tab model and selects no layout.
    void deactivateProject();

    // Told of every object-created event; the stand-in keeps the array of
    // the last one (-1 none) and does not yet open created layouts.
    void objectCreated(const ArchiveObjectEvent &event);
    qint32 lastCreatedArray() const { return m_lastCreatedArray; }

Q_SIGNALS:
    void currentChanged(qint32 layout);

private:
    qint32 m_lastCreatedArray = -1;
    TanselAppEngine *m_engine = nullptr;
    qint32 m_currentLayout = -1;
    std::vector<quint32> m_tabs;
};
