#include "components/lx_engine/programming/OpeningTimesTagSet.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{OpeningTimesTagSet::kTypeCode, "OpeningTimesTagSet",
                                               &Archive::factoryOf<OpeningTimesTagSet>};
} // namespace

OpeningTimesTagSet::OpeningTimesTagSet()
    : TagSet(Defaults{.valueB = 30000})
{
}

void OpeningTimesTagSet::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void OpeningTimesTagSet::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int OpeningTimesTagSet::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> OpeningTimesTagSet::clone() const
{
    auto copy = std::make_unique<OpeningTimesTagSet>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
