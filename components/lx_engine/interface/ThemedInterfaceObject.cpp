#include "components/lx_engine/interface/ThemedInterfaceObject.h"

ThemedInterfaceObject::~ThemedInterfaceObject() = default;

void ThemedInterfaceObject::applyThemeDefaults(const InterfaceTheme *, const InterfaceTheme *)
{
}

int ThemedInterfaceObject::itemTypeOfControlType(int controlType)
{
    switch (controlType) {
    case 1:
    case 2:
    case 3:
    case 4:
        return controlType;
    case 5:
        return 6;
    case 6:
        return 7;
    default:
        return 0;
    }
}
