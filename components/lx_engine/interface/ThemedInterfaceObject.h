#pragma once

// Mixin of the interface objects whose property values follow the defaults
// of a theme (pages, page switchers, controls). applyThemeDefaults moves the
// object from `oldTheme` to `newTheme`: a property takes the new theme's
// default when the object had no old theme, or when its value still equals
// the old theme's default; a value the user changed stays. Either theme may
// be null; a null new theme changes nothing. No data.
//
// Thread: that of the caller's edit copy.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/RenderableInterfaceObject.h"

class InterfaceTheme;

class LX_ENGINE_EXPORT ThemedInterfaceObject : public RenderableInterfaceObject
{
public:
    ~ThemedInterfaceObject() override;
    // Does nothing unless the kind takes theme defaults.
    virtual void applyThemeDefaults(const InterfaceTheme *newTheme, const InterfaceTheme *oldTheme);

    // The theme item type of a control type (1 button .. 4 keypad keep their
    // number, 5 label is 6, 6 clock is 7, anything else 0).
    static int itemTypeOfControlType(int controlType);

protected:
    ThemedInterfaceObject() = default;
    ThemedInterfaceObject(const ThemedInterfaceObject &) = default;
    ThemedInterfaceObject &operator=(const ThemedInterfaceObject &) = default;
};
