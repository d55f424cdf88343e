#pragma once

// What the load fix-up steps ask of the user while a project is being
// opened: critical notices with a single OK button, and the choice of a
// replacement for a touch-panel font that this computer does not have.
//
// The steps run inside the open load transaction on the GUI thread; an
// implementation shows its dialogs modally, so no edit can start while one
// is open. The application gives a widget implementation; tests give a fake
// that records the notices and answers the font question from a table.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QString>

#include <optional>

class LX_ENGINE_EXPORT LoadFixupPrompts
{
public:
    // The user's answer to a missing font.
    struct FontChoice
    {
        QString family;          // the family chosen to replace the missing one
        bool replaceAll = false; // use it for every other font of the missing family
    };

    virtual ~LoadFixupPrompts();

    // Shows a critical message with a single OK button and returns when the
    // user has closed it.
    virtual void showCritical(const QString &title, const QString &text) = 0;

    // Asks for a replacement of `family`, missing on this computer, used by
    // the touch-panel font `fontDisplayName`. No value when the user keeps
    // the current font.
    virtual std::optional<FontChoice> chooseMissingFont(const QString &fontDisplayName, const QString &family) = 0;
};
