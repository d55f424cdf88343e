#pragma once

// The application object's launch is posted at construction and runs on the
// first pass of the event loop; tests that need the main window and the
// filled engine wait for it here, whichever test comes first.

#include "applications/lanterix/TanselApp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

// Runs the posted launch when no other test has done so (at most 30 s).
inline void ensureLaunched(TanselApp &app)
{
    QElapsedTimer waited;
    waited.start();
    while (!app.isLaunched() && waited.elapsed() < 30000)
        QCoreApplication::processEvents();
}
