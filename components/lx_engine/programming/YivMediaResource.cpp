#include "components/lx_engine/programming/YivMediaResource.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::MediaResource::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::MediaResource>};
} // namespace

namespace Yiv {

void MediaResource::load(InStream &stream)
{
    Archive::readValue(stream, m_reference);
    stream >> m_valueA >> m_valueB >> m_valueC >> m_uuid >> m_valueD >> m_name;
}

void MediaResource::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_reference);
    stream << m_valueA << m_valueB << m_valueC << m_uuid << m_valueD << m_name;
}

int MediaResource::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> MediaResource::clone() const
{
    auto copy = std::make_unique<MediaResource>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
