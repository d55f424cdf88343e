#include "components/lx_engine/programming/HardwareInputTagSet.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{HardwareInputTagSet::kTypeCode, "HardwareInputTagSet",
                                               &Archive::factoryOf<HardwareInputTagSet>};
} // namespace

void HardwareInputTagSet::load(InStream &stream)
{
    TagSet::load(stream);
    stream >> m_reservedValue;
}

void HardwareInputTagSet::save(OutStream &stream) const
{
    TagSet::save(stream);
    stream << m_reservedValue;
}

int HardwareInputTagSet::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> HardwareInputTagSet::clone() const
{
    auto copy = std::make_unique<HardwareInputTagSet>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
