#include "components/lx_engine/programming/YivUser.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::User::kTypeCode, "Yiv", &Archive::factoryOf<Yiv::User>};
} // namespace

namespace Yiv {

void User::load(InStream &stream)
{
    stream >> m_name >> m_firstByte >> m_secondByte;
    m_credentialData.clear();
    if (stream.version() >= kCredentialDataVersion) {
        stream >> m_credentialData;
    } else {
        // The older text in this place is not kept.
        QString dropped;
        stream >> dropped;
    }
}

void User::save(OutStream &stream) const
{
    stream << m_name << m_firstByte << m_secondByte << m_credentialData;
}

int User::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> User::clone() const
{
    auto copy = std::make_unique<User>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
