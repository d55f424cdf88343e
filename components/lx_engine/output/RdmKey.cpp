#include "components/lx_engine/output/RdmKey.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{RdmKey::kRecordTag, "RdmKey"};
} // namespace

void RdmKey::load(InStream &stream)
{
    stream >> manufacturerId >> deviceModelId >> personality;
}

void RdmKey::save(OutStream &stream) const
{
    stream << manufacturerId << deviceModelId << personality;
}
