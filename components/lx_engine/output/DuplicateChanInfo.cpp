#include "components/lx_engine/output/DuplicateChanInfo.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DuplicateChanInfo::kRecordTag, "DuplicateChanInfo"};
} // namespace

void DuplicateChanInfo::load(InStream &stream)
{
    stream >> source >> target;
}

void DuplicateChanInfo::save(OutStream &stream) const
{
    stream << source << target;
}
