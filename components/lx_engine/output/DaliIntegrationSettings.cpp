#include "components/lx_engine/output/DaliIntegrationSettings.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DaliIntegrationSettings::kTypeCode, "DaliIntegrationSettings",
                                               &Archive::factoryOf<DaliIntegrationSettings>};
const Archive::TypeRegistration s_recordRegistration{DaliIntegrationSettings::AddressRecord::kRecordTag,
                                                     "DaliIntegrationSettings"};
} // namespace

void DaliIntegrationSettings::AddressRecord::load(InStream &stream)
{
    for (quint32 &value : values)
        stream >> value;
}

void DaliIntegrationSettings::AddressRecord::save(OutStream &stream) const
{
    for (const quint32 value : values)
        stream << value;
}

void DaliIntegrationSettings::load(InStream &stream)
{
    stream >> m_firstFlag;
    // The generic forms give the stored behaviour: the map clears the table
    // and finds or inserts each key (a new entry's slots all -1); the array
    // fills the stored slots from 0 up and refuses more than 16.
    Archive::readValue(stream, m_table);
}

void DaliIntegrationSettings::save(OutStream &stream) const
{
    stream << m_firstFlag;
    Archive::writeValue(stream, m_table);
}

int DaliIntegrationSettings::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DaliIntegrationSettings::clone() const
{
    auto copy = std::make_unique<DaliIntegrationSettings>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
