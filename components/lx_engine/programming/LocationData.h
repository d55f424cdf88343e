#pragma once

// The site of a project: latitude and longitude (four bytes each; a first
// byte of 255 means that no location is set), the time-zone offset, the name
// of the daylight-saving region, the start and end rules of summer time and
// whether daylight saving is on. Stored whole by its owners inside an element
// of kTypeCode; save() and load() write and read the fields between the
// owner's beginElement and endElement, in this order: latitude and longitude
// (four quint8 each), qint16 offset, QString region, each rule as four quint8
// and a quint16, bool. A plain value; any thread.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/util/DstRule.h"
#include "zephon_core/util/SolarModel.h"

#include <QtCore/QString>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT LocationData
{
    static constexpr int kTypeCode = 378;
    static constexpr quint8 kUnsetMarker = 255;

    SiteCoordinate latitude{kUnsetMarker, 0, 0, 0};
    SiteCoordinate longitude{kUnsetMarker, 0, 0, 0};
    qint16 timeOffset = 0;
    QString regionName;
    DstRule daylightSavingStart;
    DstRule daylightSavingEnd;
    bool daylightSaving = false;

    // False when either coordinate starts with kUnsetMarker.
    bool isLocationSet() const;

    void save(OutStream &stream) const;
    // Stream errors pass on.
    void load(InStream &stream);

    friend LX_ENGINE_EXPORT bool operator==(const LocationData &a, const LocationData &b);
};
