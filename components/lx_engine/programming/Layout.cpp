#include "components/lx_engine/programming/Layout.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Layout::kTypeCode, "Layout", &Archive::factoryOf<Layout>};

constexpr quint16 kIdentityElementVersion = 300;
} // namespace

void Layout::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kIdentityElementVersion) {
        stream.beginElement(UserObjectId::kRecordTag);
        m_identity.load(stream);
        stream.endElement(UserObjectId::kRecordTag);
    } else {
        quint32 number = 0;
        QString name;
        stream >> number >> name;
        m_identity = UserObjectId(number, name);
    }

    stream.beginElement(LayoutProperties::kRecordTag);
    m_properties.load(stream);
    stream.endElement(LayoutProperties::kRecordTag);

    m_space = -1;
    if (version >= kIdentityElementVersion)
        stream >> m_space;
}

void Layout::save(OutStream &stream) const
{
    stream.beginElement(UserObjectId::kRecordTag, true);
    m_identity.save(stream);
    stream.endElement(UserObjectId::kRecordTag);
    stream.beginElement(LayoutProperties::kRecordTag, true);
    m_properties.save(stream);
    stream.endElement(LayoutProperties::kRecordTag);
    stream << m_space;
}

int Layout::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Layout::clone() const
{
    auto copy = std::make_unique<Layout>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
