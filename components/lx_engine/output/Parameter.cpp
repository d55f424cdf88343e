#include "components/lx_engine/output/Parameter.h"

#include "components/lx_engine/output/FixtureModelValidation.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <limits>

namespace {
const Archive::TypeRegistration s_registration{Parameter::kRecordTag, "Parameter"};

// Before this version the form held one more flag before the dimmer curve.
constexpr quint16 kVersionNoExtraFlag = 62;
} // namespace

void Parameter::reset()
{
    *this = Parameter();
}

const ParamRange *Parameter::defaultRange() const
{
    if (ranges.empty())
        return nullptr;
    for (const ParamRange &range : ranges) {
        if (range.flags & ParamRange::kFlagPercentage)
            return &range;
    }
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
        if (!(it->flags & ParamRange::kFlagSingleValue))
            return &*it;
    }
    return &ranges.front();
}

const ParamRange *Parameter::rangeContaining(quint16 value) const
{
    for (const ParamRange &range : ranges) {
        if (range.from <= value && value <= range.to)
            return &range;
    }
    return nullptr;
}

int Parameter::rangeIndexOf(quint16 value, bool nearest) const
{
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        if (ranges[i].from <= value && value <= ranges[i].to)
            return int(i);
    }
    if (!nearest)
        return -1;
    int best = -1;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        // Not inside: below `from` or above `to` (an out-of-order range may
        // be both; the nearer end counts).
        int distance = std::numeric_limits<int>::max();
        if (value < ranges[i].from)
            distance = int(ranges[i].from) - value;
        if (value > ranges[i].to)
            distance = std::min(distance, int(value) - ranges[i].to);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = int(i);
        }
    }
    return best;
}

void Parameter::load(InStream &stream)
{
    qint8 storedType = 0;
    qint8 storedCrossfade = 0;
    stream >> storedType >> offset >> defaultValue >> highlight >> storedCrossfade >> isVirtual
        >> scaledByVirtualIntensity;
    type = storedType;
    crossfade = storedCrossfade;
    if (stream.version() < kVersionNoExtraFlag) {
        bool skipped = false;
        stream >> skipped;
    }
    stream >> dimmerCurve;
    Archive::readValue(stream, ranges);
}

void Parameter::save(OutStream &stream) const
{
    stream << qint8(type) << offset << defaultValue << highlight << qint8(crossfade) << isVirtual
           << scaledByVirtualIntensity << dimmerCurve;
    Archive::writeValue(stream, ranges);
}

bool Parameter::validate(quint32 function, QString &message) const
{
    return FixtureModelValidation::validateParameter(*this, function, message);
}
