#pragma once

// The load fix-up prompts as dialogs: critical messages with an OK button
// and the missing-font question (MissingFontWidget), each shown modally over
// the application's active window. The fix-ups call them inside the open
// load transaction; being application-modal, the dialogs let no edit start
// while they are shown.
//
// Thread: GUI.

#include "applications/lanterix/LanterixGlobal.h"
#include "components/lx_engine/programming/LoadFixupPrompts.h"

class LANTERIX_EXPORT LoadFixupPromptDialogs : public LoadFixupPrompts
{
public:
    void showCritical(const QString &title, const QString &text) override;
    std::optional<FontChoice> chooseMissingFont(const QString &fontDisplayName, const QString &family) override;
};
