#include "components/lx_engine/programming/YivPanorama.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::Panorama::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::Panorama>};
} // namespace

namespace Yiv {

void Panorama::load(InStream &stream)
{
    if (stream.version() >= kIdentityElementVersion) {
        Archive::readValue(stream, m_identity);
    } else {
        QString name;
        qint32 number = 0;
        stream >> name >> number;
        m_identity = UserObjectId(quint32(number), name);
    }
    qint8 mode = 0;
    qint32 colour = 0;
    stream >> m_size >> m_valueA >> m_uuid >> m_text >> mode >> m_flagA >> colour >> m_valueB >> m_valueC;
    m_modeA = quint8(mode);
    m_colour = quint32(colour);
    if (m_valueB == 0)
        m_valueB = 1;
}

void Panorama::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_identity);
    stream << m_size << m_valueA << m_uuid << m_text << qint8(m_modeA) << m_flagA << qint32(m_colour) << m_valueB
           << m_valueC;
}

int Panorama::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Panorama::clone() const
{
    auto copy = std::make_unique<Panorama>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
