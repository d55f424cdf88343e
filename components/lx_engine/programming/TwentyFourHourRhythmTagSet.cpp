#include "components/lx_engine/programming/TwentyFourHourRhythmTagSet.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TwentyFourHourRhythmTagSet::kTypeCode, "TwentyFourHourRhythmTagSet",
                                               &Archive::factoryOf<TwentyFourHourRhythmTagSet>};
} // namespace

TwentyFourHourRhythmTagSet::TwentyFourHourRhythmTagSet()
    : TagSet(Defaults{.valueB = 30000, .modeA = 1, .flagC = false})
{
}

void TwentyFourHourRhythmTagSet::load(InStream &stream)
{
    TagSet::load(stream);
}

void TwentyFourHourRhythmTagSet::save(OutStream &stream) const
{
    TagSet::save(stream);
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
