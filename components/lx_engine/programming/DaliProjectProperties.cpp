#include "components/lx_engine/programming/DaliProjectProperties.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DaliProjectProperties::kTypeCode, "DaliProjectProperties", &Archive::factoryOf<DaliProjectProperties>};
} // namespace

void DaliProjectProperties::load(InStream &stream)
{
    Archive::readValue(stream, m_settings);
}

void DaliProjectProperties::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_settings);
}

int DaliProjectProperties::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DaliProjectProperties::clone() const
{
    auto copy = std::make_unique<DaliProjectProperties>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
