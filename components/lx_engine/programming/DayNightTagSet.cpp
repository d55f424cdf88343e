#include "components/lx_engine/programming/DayNightTagSet.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DayNightTagSet::kTypeCode, "DayNightTagSet",
                                               &Archive::factoryOf<DayNightTagSet>};
} // namespace

DayNightTagSet::DayNightTagSet()
    : TagSet(Defaults{.valueB = 30000, .flagD = true})
{
}

void DayNightTagSet::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void DayNightTagSet::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int DayNightTagSet::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DayNightTagSet::clone() const
{
    auto copy = std::make_unique<DayNightTagSet>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
