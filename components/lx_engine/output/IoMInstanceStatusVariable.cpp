#include "components/lx_engine/output/IoMInstanceStatusVariable.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{IoMInstanceStatusVariable::kRecordTag, "IoMInstanceStatusVariable"};
} // namespace

void IoMInstanceStatusVariable::save(OutStream &stream) const
{
    stream << key << label << type;
}

void IoMInstanceStatusVariable::load(InStream &stream)
{
    stream >> key >> label >> type;
}
