#pragma once

// The location library: the coordinates and daylight-saving rules a project's
// site can be given. Coordinates are four bytes each (a first byte of 255
// means "not set"); a daylight-saving region is looked up by its name.
// Any thread; constant data.
//
// Stand-in: knows the region "EU" only (summer time from the last Sunday of
// March to the last Sunday of October, switching at 01:00 UTC); the tool
// windows complete it with the list of places and regions.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/util/DstRule.h"
#include "zephon_core/util/SolarModel.h"

#include <QtCore/QString>

#include <optional>

class LANTERIX_EXPORT LocationLibrary
{
public:
    static constexpr quint8 kUnsetMarker = 255;

    struct DaylightSavingRules
    {
        DstRule start;
        DstRule end;
    };

    // A coordinate that means "no location set".
    static SiteCoordinate unsetCoordinate() { return SiteCoordinate{kUnsetMarker, 0, 0, 0}; }
    // The rules of the region named `region` (exact, case-sensitive), or none
    // for a region the library does not know.
    static std::optional<DaylightSavingRules> daylightSavingRules(const QString &region);
};
