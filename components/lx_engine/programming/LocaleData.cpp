#include "components/lx_engine/programming/LocaleData.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{LocaleData::kTypeCode, "LocaleData"};
} // namespace

void LocaleData::save(OutStream &stream) const
{
    stream << twelveHourClock << dateFormat;
}

void LocaleData::load(InStream &stream)
{
    stream >> twelveHourClock >> dateFormat;
}
