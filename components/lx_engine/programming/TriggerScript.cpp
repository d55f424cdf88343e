#include "components/lx_engine/programming/TriggerScript.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TriggerScript::kTypeCode, "TriggerScript", &Archive::factoryOf<TriggerScript>};
constexpr quint16 kIdentityElementVersion = 300; // identity element from here on
constexpr quint16 kLastTrailingDataVersion = 69; // a dropped byte array up to here
} // namespace

void TriggerScript::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kIdentityElementVersion) {
        stream.beginElement(UserObjectId::kRecordTag);
        m_identity.load(stream);
        stream.endElement(UserObjectId::kRecordTag);
    } else {
        QString name;
        quint32 number = 0;
        stream >> name >> number;
        m_identity = UserObjectId(number, name);
    }
    stream >> m_scriptText;
    if (version <= kLastTrailingDataVersion) {
        QByteArray unused;
        stream >> unused;
    }
}

void TriggerScript::save(OutStream &stream) const
{
    stream.beginElement(UserObjectId::kRecordTag, true);
    m_identity.save(stream);
    stream.endElement(UserObjectId::kRecordTag);
    stream << m_scriptText;
}

int TriggerScript::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TriggerScript::clone() const
{
    auto copy = std::make_unique<TriggerScript>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
