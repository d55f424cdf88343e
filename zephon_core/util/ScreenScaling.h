#pragma once

// Scaling of lengths that the widget code designs for a 96-dpi screen to the
// primary screen's logical resolution, so that fixed margins, icon sizes and
// row heights grow with the screen.

#include "zephon_core/ZephonCoreGlobal.h"

// 96 when Qt::AA_Use96Dpi is set or there is no primary screen (no GUI
// application); otherwise the primary screen's logical dots per inch, rounded
// to the nearest integer, halves away from zero. Read afresh on every call.
// Thread: GUI.
ZEPHON_CORE_EXPORT int logicalDpi();

// `length` × logicalDpi() / 96, with the factor taken once, at the first call
// in the process, and kept. Any thread (the first call should come from the
// GUI thread, after the screens are known).
ZEPHON_CORE_EXPORT double dpiScaled(double length);
