#include "components/lx_engine/programming/WebInterfaceProperties.h"

#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/LegacyWebUserAccount.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QByteArray>

namespace {
const Archive::TypeRegistration s_registration{WebInterfaceProperties::kTypeCode, "WebInterfaceProperties", &Archive::factoryOf<WebInterfaceProperties>};

// Reads the user-account block of streams 8 to 368 and drops it; returns the
// number of accounts it held.
quint32 skipUserAccounts(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= WebInterfaceProperties::kAccountMapVersion) {
        stream.beginElement(StreamCode::Map);
        const quint32 count = Archive::Internal::readCount(stream, StreamCode::Map);
        for (quint32 i = 0; i < count; ++i) {
            QString name;
            stream >> name;
            LegacyWebUserAccount account;
            stream.beginElement(LegacyWebUserAccount::kRecordTag);
            account.load(stream);
            stream.endElement(LegacyWebUserAccount::kRecordTag);
        }
        stream.endElement(StreamCode::Map);
        quint8 trailing = 0;
        stream >> trailing;
        return count;
    }
    quint8 count = 0;
    stream >> count;
    for (quint8 i = 0; i < count; ++i) {
        QString name;
        stream >> name;
        if (version >= WebInterfaceProperties::kBinaryCredentialsVersion) {
            QByteArray credentials;
            stream >> credentials;
        } else {
            QString credentials;
            stream >> credentials;
        }
        quint8 trailing = 0;
        stream >> trailing;
    }
    return count;
}
} // namespace

void WebInterfaceProperties::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kAccountsVersion && version < kNoAccountsVersion) {
        if (skipUserAccounts(stream) > 0) {
            if (LegacyStreamedData *legacy = LegacyStreamedData::fromStream(stream))
                legacy->webUserAccounts = true;
        }
    }
    if (version >= kUseLuaVersion)
        stream >> m_useLuaParser;
    stream >> m_parserScript;
    if (version < kNoTrailingDataVersion) {
        QByteArray unused;
        stream >> unused;
    }
}

void WebInterfaceProperties::save(OutStream &stream) const
{
    stream << m_useLuaParser << m_parserScript;
}

int WebInterfaceProperties::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> WebInterfaceProperties::clone() const
{
    auto copy = std::make_unique<WebInterfaceProperties>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
