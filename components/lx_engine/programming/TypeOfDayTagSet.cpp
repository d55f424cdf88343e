#include "components/lx_engine/programming/TypeOfDayTagSet.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TypeOfDayTagSet::kTypeCode, "TypeOfDayTagSet",
                                               &Archive::factoryOf<TypeOfDayTagSet>};
} // namespace

TypeOfDayTagSet::TypeOfDayTagSet()
    : TagSet(Defaults{.valueB = 30000})
{
}

void TypeOfDayTagSet::load(InStream &stream)
{
    TagSet::load(stream);
    stream >> m_timeOfDay;
}

void TypeOfDayTagSet::save(OutStream &stream) const
{
    TagSet::save(stream);
    stream << m_timeOfDay;
}

int TypeOfDayTagSet::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TypeOfDayTagSet::clone() const
{
    auto copy = std::make_unique<TypeOfDayTagSet>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
