#include "components/lx_engine/output/ModelPredicates.h"

namespace ModelPredicates {

quint32 patchPointOfElement(qint32 patchMode, quint32 elementsPerPatchPoint, quint32 elementIndex)
{
    if ((patchMode != 0 && patchMode != 1) || elementsPerPatchPoint == 0)
        return kNoPatchPoint;
    return elementIndex / elementsPerPatchPoint;
}

bool conditionKindSupportsVariables(qint32 conditionKind)
{
    return conditionKind == 12 || conditionKind == 14 || conditionKind == 16;
}

} // namespace ModelPredicates
