#include "components/lx_engine/programming/CustomTagSet.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{CustomTagSet::kTypeCode, "CustomTagSet",
                                               &Archive::factoryOf<CustomTagSet>};
} // namespace

void CustomTagSet::load(InStream &stream)
{
    TagSet::load(stream);
    stream >> m_customText;
}

void CustomTagSet::save(OutStream &stream) const
{
    TagSet::save(stream);
    stream << m_customText;
}

int CustomTagSet::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> CustomTagSet::clone() const
{
    auto copy = std::make_unique<CustomTagSet>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
