#include "components/lx_engine/programming/TwentyFourHourRhythmTagSet.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TwentyFourHourRhythmTagSet::kTypeCode, "TwentyFourHourRhythmTagSet",
                                               &Archive::factoryOf<TwentyFourHourRhythmTagSet>};
} // namespace

TwentyFourHourRhythmTagSet::TwentyFourHourRhythmTagSet()
    : TagSet(Defaults{.valueB = 30000, .modeA = 1, .flagC = false})
{
}

void TwentyFourHourRhythmTagSet::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void TwentyFourHourRhythmTagSet::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int TwentyFourHourRhythmTagSet::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TwentyFourHourRhythmTagSet::clone() const
{
    auto copy = std::make_unique<TwentyFourHourRhythmTagSet>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
