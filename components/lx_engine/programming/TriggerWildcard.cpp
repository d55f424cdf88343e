#include "components/lx_engine/programming/TriggerWildcard.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its byte string, never made from a stream alone.
const Archive::TypeRegistration s_registration{TriggerWildcard::kRecordTag, "TriggerWildcard"};
} // namespace

void TriggerWildcard::load(InStream &stream)
{
    stream >> kind >> position >> length;
    range = 0;
    if (stream.version() >= kRangeVersion)
        stream >> range;
    stream >> variableIndex;
}

void TriggerWildcard::save(OutStream &stream) const
{
    stream << kind << position << length << range << variableIndex;
}
