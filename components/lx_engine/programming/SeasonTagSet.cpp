#include "components/lx_engine/programming/SeasonTagSet.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{SeasonTagSet::kTypeCode, "SeasonTagSet",
                                               &Archive::factoryOf<SeasonTagSet>};
} // namespace

SeasonTagSet::SeasonTagSet()
    : TagSet(Defaults{.valueB = 30000})
{
}

void SeasonTagSet::load(InStream &stream)
{
    TagSet::load(stream);
    stream >> m_timeOfDay;
}

void SeasonTagSet::save(OutStream &stream) const
{
    TagSet::save(stream);
    stream << m_timeOfDay;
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
