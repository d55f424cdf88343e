#include "applications/lanterix/plan/PlanContentTargetGeometryCache.h"

PlanContentTargetGeometryCache::PlanContentTargetGeometryCache()
{
}

void PlanContentTargetGeometryCache::clear()
{
}
