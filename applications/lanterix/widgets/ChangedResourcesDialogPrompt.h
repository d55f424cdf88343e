#pragma once

// The interactive ChangedResourcesPrompt: shows a modal ChangedResourcesDialog
// over the active window and reports what the user chose.
//
// Thread: GUI. Ownership: a plain object; the dialog lives for one ask().

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/project/ChangedResourcesPrompt.h"

class LANTERIX_EXPORT ChangedResourcesDialogPrompt : public ChangedResourcesPrompt
{
public:
    Answer ask(const Request &request) override;
};
