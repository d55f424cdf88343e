#pragma once

// The interactive OutsideResourcesPrompt: a modal warning message box over
// the active window listing the outside files, answered with "Copy into
// Project" (every file allowed) or "Leave Out" (none, the default button).
// Called off the GUI thread it shows nothing and allows nothing.
//
// Thread: GUI. Ownership: a plain object; the box lives for one ask().

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/project/OutsideResourcesPrompt.h"

class LANTERIX_EXPORT OutsideResourcesMessagePrompt : public OutsideResourcesPrompt
{
public:
    QSet<QUuid> ask(const std::vector<File> &files) override;
};
