#pragma once

// The plan geometry of the project's adjustments, computed once and reused by every plan scene.
//
// Stand-in: it lacks the geometry and the change operations.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

class LANTERIX_EXPORT PlanAdjustmentGeometryCache
{
public:
    PlanAdjustmentGeometryCache();

    // Forgets every cached geometry.
    void clear();
};
