#include "components/lx_engine/programming/EmergencyTagSet.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{EmergencyTagSet::kTypeCode, "EmergencyTagSet",
                                               &Archive::factoryOf<EmergencyTagSet>};
} // namespace

EmergencyTagSet::EmergencyTagSet()
    : TagSet(Defaults{.valueB = 100, .modeA = 2, .flagC = false})
{
}

void EmergencyTagSet::load(InStream &stream)
{
    TagSet::load(stream);
    stream >> m_emergencyValue;
}

void EmergencyTagSet::save(OutStream &stream) const
{
    TagSet::save(stream);
    stream << m_emergencyValue;
}

int EmergencyTagSet::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> EmergencyTagSet::clone() const
{
    auto copy = std::make_unique<EmergencyTagSet>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
