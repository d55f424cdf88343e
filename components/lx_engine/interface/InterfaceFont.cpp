#include "components/lx_engine/interface/InterfaceFont.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{InterfaceFont::kTypeCode, "InterfaceFont", &Archive::factoryOf<InterfaceFont>};

constexpr quint16 kSlotVersion = 120;
} // namespace

void InterfaceFont::load(InStream &stream)
{
    stream >> m_family >> m_serial;
    m_slot = 0;
    if (stream.version() >= kSlotVersion) {
        quint8 slot = 0;
        stream >> slot;
        m_slot = slot;
    }
    stream >> m_resourceId >> m_filePath;
}

void InterfaceFont::save(OutStream &stream) const
{
    stream << m_family << m_serial << quint8(m_slot) << m_resourceId << m_filePath;
}

int InterfaceFont::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfaceFont::clone() const
{
    auto copy = std::make_unique<InterfaceFont>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
