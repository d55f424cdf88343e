#pragma once

// One geographic coordinate of the project's site (four bytes: negative flag
// or, as 255, the "no location" marker; degrees; minutes; seconds). The value
// is the solar model's SiteCoordinate, which LocationData holds; this type
// gives it its registered code. No stored form frames it with that code:
// owners write the four bytes inline.
//
// Placeholder: constructs with its factory defaults (the first byte 255, the
// rest 0); the project-settings and view-state model completes it. Until then
// its stored form is refused (load and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/util/SolarModel.h"

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT GeoCoord : SiteCoordinate
{
    static constexpr int kRecordTag = 118;
    static constexpr quint8 kUnsetMarker = 255;

    GeoCoord() : SiteCoordinate{kUnsetMarker, 0, 0, 0} {}

    // Both refuse until the record is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;
};
