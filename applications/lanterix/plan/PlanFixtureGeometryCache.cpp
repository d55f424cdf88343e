#include "applications/lanterix/plan/PlanFixtureGeometryCache.h"

PlanFixtureGeometryCache::PlanFixtureGeometryCache()
{
}

void PlanFixtureGeometryCache::clear()
{
}
