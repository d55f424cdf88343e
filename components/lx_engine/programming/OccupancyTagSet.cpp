#include "components/lx_engine/programming/OccupancyTagSet.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{OccupancyTagSet::kTypeCode, "OccupancyTagSet",
                                               &Archive::factoryOf<OccupancyTagSet>};
} // namespace

OccupancyTagSet::OccupancyTagSet()
    : TagSet(Defaults{.valueA = 900, .valueB = 200, .flagC = false})
{
}

void OccupancyTagSet::load(InStream &stream)
{
    TagSet::load(stream);
    stream >> m_occupancyFlag;
}

void OccupancyTagSet::save(OutStream &stream) const
{
    TagSet::save(stream);
    stream << m_occupancyFlag;
}

int OccupancyTagSet::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> OccupancyTagSet::clone() const
{
    auto copy = std::make_unique<OccupancyTagSet>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
