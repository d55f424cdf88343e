#include "components/lx_engine/programming/RKavelOutputTagSet.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{RKavelOutputTagSet::kTypeCode, "RKavelOutputTagSet",
                                               &Archive::factoryOf<RKavelOutputTagSet>};
} // namespace

RKavelOutputTagSet::RKavelOutputTagSet()
    : TagSet(Defaults{.valueB = 30000, .flagB = false, .flagC = false})
{
}

void RKavelOutputTagSet::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void RKavelOutputTagSet::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int RKavelOutputTagSet::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> RKavelOutputTagSet::clone() const
{
    auto copy = std::make_unique<RKavelOutputTagSet>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
