#pragma once

// Two small pure rules of the project model that other parts of the program
// ask: which patch point an element of a fixture template falls into, and
// which trigger-condition kinds can capture trigger variables. Any thread.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

namespace ModelPredicates {

// The patch point value that stands for none.
constexpr quint32 kNoPatchPoint = 256;

// The patch point of element `elementIndex` of a template with `patchMode`
// and `elementsPerPatchPoint` in its settings: in patch modes 0 and 1 the
// index divided by the elements per patch point (rounded down), in any other
// mode kNoPatchPoint. A template with 0 elements per patch point has no patch
// points: kNoPatchPoint rather than a division by zero.
LX_ENGINE_EXPORT quint32 patchPointOfElement(qint32 patchMode, quint32 elementsPerPatchPoint, quint32 elementIndex);

// True for the condition kinds that can capture trigger variables: 12
// (eDMX pass-through detected), 14 (DALI ballast errors) and 16 (IO module).
LX_ENGINE_EXPORT bool conditionKindSupportsVariables(qint32 conditionKind);

} // namespace ModelPredicates
