#pragma once

// The process-wide list of the flags of the project's timelines.
//
// Stand-in: see ProjectObjectModel (no rows yet); completed by its item-model
// subsystem.
//
// Thread: GUI. Made on first use; lives until the process ends.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/models/ProjectObjectModel.h"

class LANTERIX_EXPORT TimelineFlagModel : public ProjectObjectModel
{
    Q_OBJECT

public:
    static TimelineFlagModel *instance();

private:
    TimelineFlagModel() = default;
};
