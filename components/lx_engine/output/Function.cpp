#include "components/lx_engine/output/Function.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Function::kTypeCode, "Function", &Archive::factoryOf<Function>};
} // namespace

void Function::load(InStream &stream)
{
    stream >> m_name >> m_flagMask;
}

void Function::save(OutStream &stream) const
{
    stream << m_name << m_flagMask;
}

int Function::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Function::clone() const
{
    auto copy = std::make_unique<Function>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
