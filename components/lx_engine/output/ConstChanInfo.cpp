#include "components/lx_engine/output/ConstChanInfo.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ConstChanInfo::kRecordTag, "ConstChanInfo"};
} // namespace

void ConstChanInfo::load(InStream &stream)
{
    stream >> offset >> value;
}

void ConstChanInfo::save(OutStream &stream) const
{
    stream << offset << value;
}
