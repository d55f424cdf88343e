#pragma once

// The process-wide developer-mode flag: false unless the program was started
// with the "developer" option; every part that offers developer functions
// reads it. Thread: any (an atomic flag).

#include "applications/lanterix/LanterixGlobal.h"

LANTERIX_EXPORT bool isDeveloperMode();
// Set once by the application object while it reads its command line.
LANTERIX_EXPORT void setDeveloperMode(bool on);
