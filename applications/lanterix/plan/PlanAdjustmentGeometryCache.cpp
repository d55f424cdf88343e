#include "applications/lanterix/plan/PlanAdjustmentGeometryCache.h"

PlanAdjustmentGeometryCache::PlanAdjustmentGeometryCache()
{
}

void PlanAdjustmentGeometryCache::clear()
{
}
