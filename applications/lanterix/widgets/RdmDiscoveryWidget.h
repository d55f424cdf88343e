#pragma once

// The RDM discovery window: finds the RDM devices on a chosen universe.
//
// Stand-in: it lacks the discovery itself, the device list and the universe
// chooser; it keeps the selected universe and whether a discovery was
// started, and shows a note.
//
// Thread: GUI. A top-level window even when it has a parent. The engine is
// not owned and must outlive the widget. The "RDM Discovery..." action is
// process-wide: made on first use as a child of the application object.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtWidgets/QWidget>

class QAction;
class TanselAppEngine;

namespace Archive {
class ArrayChangeSignal;
}

class LANTERIX_EXPORT RdmDiscoveryWidget : public QWidget
{
    Q_OBJECT

public:
    // `engine` may be null (no services yet).
    explicit RdmDiscoveryWidget(TanselAppEngine *engine, QWidget *parent = nullptr);

    // "RDM Discovery...": opens the window (its receivers connect to it).
    // Null without an application object.
    static QAction *rdmDiscoveryAction();

    // The universe (object number) discovery runs on; kNoObject for none.
    Archive::ObjectId selectedUniverse() const { return m_universe; }
    void selectUniverse(Archive::ObjectId universe);
    // Starts a discovery on the selected universe.
    void start();
    bool isStarted() const { return m_started; }
    // Reads the open project's universes and fixtures anew.
    void refresh();
    // The project closed: no universe selected, nothing started.
    void clear();
    // The fixtures changed: refresh.
    void fixturesChanged(const Archive::ArrayChangeSignal &change);
    // The universes changed: refresh.
    void universesChanged(const Archive::ArrayChangeSignal &change);

private:
    TanselAppEngine *m_engine;
    Archive::ObjectId m_universe = Archive::kNoObject;
    bool m_started = false;
};
