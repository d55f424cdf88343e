#include "components/lx_engine/programming/LocationData.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{LocationData::kTypeCode, "LocationData"};

void saveCoordinate(OutStream &stream, const SiteCoordinate &value)
{
    stream << value.hemisphere << value.degrees << value.minutes << value.seconds;
}

void loadCoordinate(InStream &stream, SiteCoordinate &value)
{
    stream >> value.hemisphere >> value.degrees >> value.minutes >> value.seconds;
}

void saveRule(OutStream &stream, const DstRule &rule)
{
    stream << rule.month << rule.weekday << rule.day << rule.timeBase << rule.minutes;
}

void loadRule(InStream &stream, DstRule &rule)
{
    stream >> rule.month >> rule.weekday >> rule.day >> rule.timeBase >> rule.minutes;
}

bool sameCoordinate(const SiteCoordinate &a, const SiteCoordinate &b)
{
    return a.hemisphere == b.hemisphere && a.degrees == b.degrees && a.minutes == b.minutes
           && a.seconds == b.seconds;
}
} // namespace

bool LocationData::isLocationSet() const
{
    return latitude.hemisphere != kUnsetMarker && longitude.hemisphere != kUnsetMarker;
}

void LocationData::save(OutStream &stream) const
{
    saveCoordinate(stream, latitude);
    saveCoordinate(stream, longitude);
    stream << timeOffset << regionName;
    saveRule(stream, daylightSavingStart);
    saveRule(stream, daylightSavingEnd);
    stream << daylightSaving;
}

void LocationData::load(InStream &stream)
{
    loadCoordinate(stream, latitude);
    loadCoordinate(stream, longitude);
    stream >> timeOffset >> regionName;
    loadRule(stream, daylightSavingStart);
    loadRule(stream, daylightSavingEnd);
    stream >> daylightSaving;
}

bool operator==(const LocationData &a, const LocationData &b)
{
    return sameCoordinate(a.latitude, b.latitude) && sameCoordinate(a.longitude, b.longitude)
           && a.timeOffset == b.timeOffset && a.regionName == b.regionName
           && a.daylightSavingStart == b.daylightSavingStart && a.daylightSavingEnd == b.daylightSavingEnd
           && a.daylightSaving == b.daylightSaving;
}
