#pragma once

// The "Output Viewer" tool window: the levels the program sends to a
// universe.
//
// Stand-in: it lacks the level display and the universe chooser; it keeps
// the universe model it will list and shows a note.
//
// Thread: GUI. A top-level window even when it has a parent. The universe
// model is not owned and must outlive the widget.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QWidget>

class UniverseModel;

namespace Archive {
class ArrayChangeSignal;
}

class LANTERIX_EXPORT OutputViewerWidget : public QWidget
{
    Q_OBJECT

public:
    // `universes` may be null (no engine).
    explicit OutputViewerWidget(UniverseModel *universes, QWidget *parent = nullptr);

    UniverseModel *universeModel() const { return m_universes; }
    // Reads the open project's universes anew.
    void refresh();
    // The project closed: shows nothing.
    void clear();
    // The universes changed: refresh.
    void universesChanged(const Archive::ArrayChangeSignal &change);

private:
    UniverseModel *m_universes;
};
