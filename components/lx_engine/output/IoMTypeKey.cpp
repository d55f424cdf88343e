#include "components/lx_engine/output/IoMTypeKey.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{IoMTypeKey::kRecordTag, "IoMTypeKey"};
} // namespace

void IoMTypeKey::save(OutStream &stream) const
{
    stream << kind << number;
}

void IoMTypeKey::load(InStream &stream)
{
    stream >> kind >> number;
}
