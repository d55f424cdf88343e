#include "components/lx_engine/programming/YivOverrideProperties.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::OverrideProperties::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::OverrideProperties>};

// The stored form keeps the bytes as signed 8-bit values.
quint8 readByte(InStream &stream)
{
    qint8 value = 0;
    stream >> value;
    return quint8(value);
}
} // namespace

namespace Yiv {

void OverrideProperties::load(InStream &stream)
{
    const quint16 version = stream.version();
    const OverrideProperties defaults;

    m_byteA = readByte(stream);
    m_byteB = readByte(stream);
    m_byteC = version >= kByteCVersion ? readByte(stream) : defaults.m_byteC;
    stream >> m_valueA >> m_valueB >> m_flagA;
    if (version >= kNameVersion) {
        stream >> m_valueC >> m_uuid >> m_name;
    } else {
        m_valueC = defaults.m_valueC;
        m_uuid = defaults.m_uuid;
        m_name = defaults.m_name;
    }
    m_colour = defaults.m_colour;
    if (version >= kColourVersion) {
        qint32 colour = 0;
        stream >> colour;
        m_colour = quint32(colour);
    }
    m_byteD = version >= kByteDVersion ? readByte(stream) : defaults.m_byteD;
}

void OverrideProperties::save(OutStream &stream) const
{
    stream << qint8(m_byteA) << qint8(m_byteB) << qint8(m_byteC);
    stream << m_valueA << m_valueB << m_flagA;
    stream << m_valueC << m_uuid << m_name;
    stream << qint32(m_colour);
    stream << qint8(m_byteD);
}

int OverrideProperties::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> OverrideProperties::clone() const
{
    auto copy = std::make_unique<OverrideProperties>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
