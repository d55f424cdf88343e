#include "components/lx_engine/interface/SkinPropertyKey.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{SkinPropertyKey::kRecordTag, "SkinPropertyKey"};
} // namespace

void SkinPropertyKey::load(InStream &stream)
{
    quint32 storedType = 0;
    stream >> storedType >> key;
    itemType = int(storedType);
}

void SkinPropertyKey::save(OutStream &stream) const
{
    stream << quint32(itemType) << key;
}
