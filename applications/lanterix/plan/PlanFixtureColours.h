#pragma once

// The two colours every plan scene draws fixtures with (the project's first
// and second plan fixture colour), process-wide, each with the 10-pixel pen
// made from it. The plan scene registry sets them from the project
// properties on activation and when they change.
//
// Thread: GUI.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtGui/QColor>
#include <QtGui/QPen>

namespace PlanFixtureColours {

inline constexpr qreal kPenWidth = 10.0;

LANTERIX_EXPORT QColor firstColour();
LANTERIX_EXPORT QColor secondColour();
LANTERIX_EXPORT const QPen &firstPen();
LANTERIX_EXPORT const QPen &secondPen();
// Each setter also rebuilds its pen.
LANTERIX_EXPORT void setFirstColour(const QColor &colour);
LANTERIX_EXPORT void setSecondColour(const QColor &colour);

} // namespace PlanFixtureColours
