#include "components/lx_engine/output/TaggableObject.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TaggableObject::kTypeCode, "TaggableObject",
                                               &Archive::factoryOf<TaggableObject>};
} // namespace

void TaggableObject::loadTags(InStream &stream)
{
    stream >> m_tags;
}

void TaggableObject::saveTags(OutStream &stream) const
{
    stream << m_tags;
}

void TaggableObject::load(InStream &stream)
{
    loadTags(stream);
}

void TaggableObject::save(OutStream &stream) const
{
    saveTags(stream);
}

int TaggableObject::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TaggableObject::clone() const
{
    auto copy = std::make_unique<TaggableObject>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
