#include "components/lx_engine/programming/SeasonTagSet.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{SeasonTagSet::kTypeCode, "SeasonTagSet",
                                               &Archive::factoryOf<SeasonTagSet>};
} // namespace

SeasonTagSet::SeasonTagSet()
    : TagSet(Defaults{.valueB = 30000})
{
}

void SeasonTagSet::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void SeasonTagSet::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int SeasonTagSet::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> SeasonTagSet::clone() const
{
    auto copy = std::make_unique<SeasonTagSet>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
