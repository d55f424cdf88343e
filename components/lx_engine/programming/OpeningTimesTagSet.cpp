#include "components/lx_engine/programming/OpeningTimesTagSet.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{OpeningTimesTagSet::kTypeCode, "OpeningTimesTagSet",
                                               &Archive::factoryOf<OpeningTimesTagSet>};
} // namespace

OpeningTimesTagSet::OpeningTimesTagSet()
    : TagSet(Defaults{.valueB = 30000})
{
}

void OpeningTimesTagSet::load(InStream &stream)
{
    TagSet::load(stream);
    Archive::Internal::readSequence(stream, StreamCode::Vector, m_periods);
}

void OpeningTimesTagSet::save(OutStream &stream) const
{
    TagSet::save(stream);
    Archive::Internal::writeSequence(stream, StreamCode::Vector, m_periods);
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
