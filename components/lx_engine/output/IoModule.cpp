#include "components/lx_engine/output/IoModule.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <stdexcept>
#include <string>

namespace {
const Archive::TypeRegistration s_registration{IoModule::kTypeCode, "IoModule", &Archive::factoryOf<IoModule>};

constexpr quint16 kVersionSourcePath = 139;
constexpr quint16 kVersionModuleValues = 150;

QVariantMap defaultValues(const std::vector<IoMPropertyTemplate> &properties)
{
    QVariantMap values;
    for (const IoMPropertyTemplate &property : properties)
        values.insert(property.name, property.defaultValue());
    return values;
}
} // namespace

const IoMConfiguration::TemplateList &IoModule::tcaDefinitions(quint32 kind) const
{
    return m_configuration.templates(kind);
}

quint16 IoModule::tcaIndex(const IoMTypeKey &key) const
{
    const auto found = m_typeKeys.find(key);
    return found == m_typeKeys.end() ? kNoIndex : found->second;
}

const IoMTriggerConditionActionTemplate &IoModule::tcaDefinition(const IoMTypeKey &key) const
{
    const quint16 index = tcaIndex(key);
    const IoMConfiguration::TemplateList &list = tcaDefinitions(key.kind);
    if (index >= list.size()) {
        throw std::out_of_range("IO module has no template " + std::to_string(key.number) + " of kind "
                                + std::to_string(key.kind));
    }
    return list[index];
}

quint16 IoModule::templateNumber(quint32 kind, quint16 index) const
{
    const auto byKind = m_templateNumbers.find(kind);
    if (byKind == m_templateNumbers.end())
        return IoMTypeKey::kNoNumber;
    const auto found = byKind->second.find(index);
    return found == byKind->second.end() ? IoMTypeKey::kNoNumber : found->second;
}

void IoModule::recordNumber(const IoMTypeKey &key, quint16 index)
{
    m_typeKeys[key] = index;
    m_templateNumbers[key.kind][index] = key.number;
}

void IoModule::forgetNumbers()
{
    m_typeKeys.clear();
    m_templateNumbers.clear();
}

QVariantMap IoModule::defaultInstanceValues() const
{
    return defaultValues(m_configuration.instanceProperties());
}

QVariantMap IoModule::defaultModuleValues() const
{
    return defaultValues(m_configuration.moduleProperties());
}

void IoModule::load(InStream &stream)
{
    const quint16 version = stream.version();
    stream >> m_sourcePath;
    if (version < kVersionSourcePath)
        m_sourcePath.clear();
    Archive::readValue(stream, m_package);
    Archive::readValue(stream, m_configuration);
    Archive::readValue(stream, m_typeKeys);
    Archive::readValue(stream, m_templateNumbers);
    m_moduleValues.clear();
    if (version >= kVersionModuleValues)
        Archive::readValue(stream, m_moduleValues);
}

void IoModule::save(OutStream &stream) const
{
    stream << m_sourcePath;
    Archive::writeValue(stream, m_package);
    Archive::writeValue(stream, m_configuration);
    Archive::writeValue(stream, m_typeKeys);
    Archive::writeValue(stream, m_templateNumbers);
    Archive::writeValue(stream, m_moduleValues);
}

int IoModule::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> IoModule::clone() const
{
    auto copy = std::make_unique<IoModule>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
