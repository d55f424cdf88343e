#include "components/lx_engine/programming/TimelineProperties.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{TimelineProperties::kRecordTag, "TimelineProperties"};
} // namespace

void TimelineProperties::load(InStream &stream)
{
    stream >> backgroundColour >> length >> timecodeFormat;
    if (timecodeFormat > kNoTimecodeFormat)
        timecodeFormat = kNoTimecodeFormat;
    if (stream.version() >= kFlagPolesVersion)
        stream >> flagPolesVisible;
}

void TimelineProperties::save(OutStream &stream) const
{
    stream << backgroundColour << length << timecodeFormat << flagPolesVisible;
}

void readTimelineProperties(InStream &stream, TimelineProperties &properties)
{
    properties.load(stream);
}

void writeTimelineProperties(OutStream &stream, const TimelineProperties &properties)
{
    properties.save(stream);
}
