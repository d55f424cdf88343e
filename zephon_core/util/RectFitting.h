#pragma once

// Placement of one rectangle inside another by an aspect mode, shared by the
// layer compositor and the preview renderers. Any thread; no state.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QRect>
#include <QtCore/QRectF>

// Aspect modes. Any other number keeps the rectangle's size.
enum FitMode : int {
    FitInside = 1, // keep the aspect ratio, as large as fits inside the frame
    FitCover = 2,  // keep the aspect ratio, as small as covers the frame
    FitStretch = 3, // take the frame rectangle
};

// Sizes `rect` by `mode` and centres it on `frame` (the integer form centres
// as QRect::moveCenter does).
ZEPHON_CORE_EXPORT void fitRect(const QRect &frame, int mode, QRect &rect);
ZEPHON_CORE_EXPORT void fitRectF(const QRectF &frame, int mode, QRectF &rect);
