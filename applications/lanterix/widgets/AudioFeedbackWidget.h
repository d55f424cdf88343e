#pragma once

// The "Audio Viewer" tool window: the levels of the project's audio buses.
//
// Stand-in: it lacks the level meters and the audio-bus chooser; it keeps
// whether the chooser is enabled and shows a note.
//
// Thread: GUI. A top-level window even when it has a parent.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QWidget>

namespace Archive {
class ObjectChangeSignal;
}

class LANTERIX_EXPORT AudioFeedbackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AudioFeedbackWidget(bool busChooserEnabled, QWidget *parent = nullptr);

    bool isBusChooserEnabled() const { return m_busChooserEnabled; }
    // Reads the open project's audio buses anew.
    void refresh();
    // The project closed: shows nothing.
    void clear();
    // The project's audio buses changed: refresh.
    void audioBusesChanged(const Archive::ObjectChangeSignal &change);

private:
    bool m_busChooserEnabled;
};
