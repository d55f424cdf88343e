#include "components/lx_engine/programming/DayNightTagSet.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DayNightTagSet::kTypeCode, "DayNightTagSet",
                                               &Archive::factoryOf<DayNightTagSet>};
} // namespace

DayNightTagSet::DayNightTagSet()
    : TagSet(Defaults{.valueB = 30000, .flagD = true})
{
}

void DayNightTagSet::load(InStream &stream)
{
    TagSet::load(stream);
    if (stream.version() < kStoredFlagDSince)
        setFlagD(true);
}

void DayNightTagSet::save(OutStream &stream) const
{
    TagSet::save(stream);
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
