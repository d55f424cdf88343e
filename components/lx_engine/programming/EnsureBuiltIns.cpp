#include "components/lx_engine/programming/EnsureBuiltIns.h"

#include "components/lx_engine/programming/CrossfadePath.h"
#include "components/lx_engine/programming/DimmerCurve.h"
#include "components/lx_engine/programming/FxTable.h"

void ensureBuiltInTables(Archive::DatabaseId databaseId)
{
    CrossfadePath::ensureBuiltIns(databaseId);
    FxTable::ensureBuiltIns(databaseId);
    DimmerCurve::ensureBuiltIns(databaseId);
}
