#include "zephon_core/archive/ObjectTag.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace Archive {

namespace {
const TypeRegistration s_registration{ObjectTag::kTypeCode, "ObjectTag", &factoryOf<ObjectTag>};
} // namespace

void ObjectTag::load(InStream &stream)
{
    quint32 databaseId = 0;
    quint32 arrayId = 0;
    quint32 objectNumber = 0;
    stream >> databaseId >> arrayId >> objectNumber;
    m_databaseId = qint32(databaseId);
    m_arrayId = qint32(arrayId);
    m_objectNumber = qint32(objectNumber);
}

void ObjectTag::save(OutStream &stream) const
{
    stream << quint32(m_databaseId) << quint32(m_arrayId) << quint32(m_objectNumber);
}

int ObjectTag::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<ObjectBase> ObjectTag::clone() const
{
    return std::make_unique<ObjectTag>(*this);
}

} // namespace Archive
