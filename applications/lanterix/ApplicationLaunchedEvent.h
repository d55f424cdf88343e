#pragma once

// Starts the program once its event loop runs: the application object posts
// it to itself at the end of its construction, with a priority above every
// other start-up event, so the launch runs before a queued request to open a
// project or to maximise the main window. Carries nothing.
//
// Thread: posted and delivered on the GUI thread.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QEvent>

class LANTERIX_EXPORT ApplicationLaunchedEvent : public QEvent
{
public:
    ApplicationLaunchedEvent();
    ~ApplicationLaunchedEvent() override;

    // Registered with Qt on first use; any thread.
    static QEvent::Type eventType();
};
