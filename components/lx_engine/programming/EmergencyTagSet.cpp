#include "components/lx_engine/programming/EmergencyTagSet.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{EmergencyTagSet::kTypeCode, "EmergencyTagSet",
                                               &Archive::factoryOf<EmergencyTagSet>};
} // namespace

EmergencyTagSet::EmergencyTagSet()
    : TagSet(Defaults{.valueB = 100, .modeA = 2, .flagC = false})
{
}

void EmergencyTagSet::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void EmergencyTagSet::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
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
