#include "components/lx_engine/output/SimpleEthernetApiSettings.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{SimpleEthernetApiSettings::kTypeCode, "SimpleEthernetApiSettings",
                                               &Archive::factoryOf<SimpleEthernetApiSettings>};

// Those versions wrote 0 for a port left at its default.
bool zeroPortMeansDefault(quint16 version)
{
    return version < SimpleEthernetApiSettings::kZeroPortKeptVersion
        || (version >= SimpleEthernetApiSettings::kZeroPortResetFirstVersion
            && version <= SimpleEthernetApiSettings::kZeroPortResetLastVersion);
}
} // namespace

void SimpleEthernetApiSettings::load(InStream &stream)
{
    stream >> m_firstFlag >> m_port >> m_secondFlag >> m_number >> m_secondPort;
    if (zeroPortMeansDefault(stream.version())) {
        if (m_port == 0)
            m_port = kDefaultPort;
        if (m_secondPort == 0)
            m_secondPort = kDefaultPort;
    }
}

void SimpleEthernetApiSettings::save(OutStream &stream) const
{
    stream << m_firstFlag << m_port << m_secondFlag << m_number << m_secondPort;
}

int SimpleEthernetApiSettings::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> SimpleEthernetApiSettings::clone() const
{
    auto copy = std::make_unique<SimpleEthernetApiSettings>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
