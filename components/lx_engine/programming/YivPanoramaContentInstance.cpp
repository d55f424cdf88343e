#include "components/lx_engine/programming/YivPanoramaContentInstance.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::PanoramaContentInstance::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::PanoramaContentInstance>};
} // namespace

namespace Yiv {

void PanoramaContentInstance::load(InStream &stream)
{
    const quint16 version = stream.version();
    stream >> m_idA >> m_idB >> m_idC >> m_idD;
    m_uuid = QUuid();
    if (version >= kUuidVersion)
        stream >> m_uuid;
    qint8 mode = 0;
    stream >> mode >> m_position >> m_shortA >> m_shortB >> m_shortC >> m_shortD >> m_valueA;
    m_modeA = quint8(mode);
    m_flagA = false;
    if (version >= kFlagVersion)
        stream >> m_flagA;
}

void PanoramaContentInstance::save(OutStream &stream) const
{
    stream << m_idA << m_idB << m_idC << m_idD << m_uuid << qint8(m_modeA) << m_position;
    stream << m_shortA << m_shortB << m_shortC << m_shortD << m_valueA << m_flagA;
}

int PanoramaContentInstance::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PanoramaContentInstance::clone() const
{
    auto copy = std::make_unique<PanoramaContentInstance>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
