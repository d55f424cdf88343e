#include "applications/lanterix/plan/PlanPixtureGeometryCache.h"

PlanPixtureGeometryCache::PlanPixtureGeometryCache()
{
}

void PlanPixtureGeometryCache::clear()
{
}
