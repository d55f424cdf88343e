#pragma once

// The "Timecode Viewer" tool window: the time code received on a bus.
//
// Stand-in: it lacks the time display and the bus chooser; it keeps whether
// the chooser is enabled and shows a note.
//
// Thread: GUI. A top-level window even when it has a parent.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QWidget>

class LANTERIX_EXPORT TimecodeViewerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TimecodeViewerWidget(bool busChooserEnabled, QWidget *parent = nullptr);

    bool isBusChooserEnabled() const { return m_busChooserEnabled; }
    // Reads the open project's time-code buses anew.
    void refresh();
    // The project closed: shows nothing.
    void clear();

private:
    bool m_busChooserEnabled;
};
