#include "components/lx_engine/output/IoMConfiguration.h"

#include "components/lx_engine/output/IoMTypeKey.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <stdexcept>

namespace {
const Archive::TypeRegistration s_registration{IoMConfiguration::kRecordTag, "IoMConfiguration"};

constexpr quint16 kVersionActionFlags = 143;
constexpr quint16 kVersionModuleProperties = 150;
constexpr quint16 kVersionStatusVariables = 206;
constexpr quint16 kVersionIcon = 207;
constexpr quint16 kVersionCategory = 540;

quint8 categoryOfKind(quint32 kind)
{
    switch (kind) {
    case IoMTypeKey::kTriggerKind:
        return IoMTriggerConditionActionTemplate::kTrigger;
    case IoMTypeKey::kConditionKind:
        return IoMTriggerConditionActionTemplate::kCondition;
    case IoMTypeKey::kActionKind:
        return IoMTriggerConditionActionTemplate::kAction;
    default:
        return IoMTriggerConditionActionTemplate::kNoCategory;
    }
}

void flagEveryProperty(IoMConfiguration::TemplateList &templates)
{
    for (IoMTriggerConditionActionTemplate &item : templates) {
        for (IoMPropertyTemplate &property : item.properties)
            property.variablesEnabled = true;
    }
}
} // namespace

void IoMConfiguration::addInstanceProperty(const IoMPropertyTemplate &property)
{
    m_instanceProperties.push_back(property);
}

void IoMConfiguration::addModuleProperty(const IoMPropertyTemplate &property)
{
    m_moduleProperties.push_back(property);
}

const IoMConfiguration::TemplateList &IoMConfiguration::templates(quint32 kind) const
{
    static const TemplateList s_none;
    const auto found = m_templates.find(kind);
    return found == m_templates.end() ? s_none : found->second;
}

void IoMConfiguration::setTemplates(quint32 kind, const TemplateList &templates)
{
    m_templates[kind] = templates;
}

QStringList IoMConfiguration::addInstanceStatusVariable(const IoMInstanceStatusVariable &variable)
{
    if (m_statusVariables.size() >= std::size_t(kMaxStatusVariables))
        return {statusVariableCountProblem(qsizetype(m_statusVariables.size()) + 1)};
    bool keyUsed = false;
    bool labelUsed = false;
    for (const IoMInstanceStatusVariable &earlier : m_statusVariables) {
        keyUsed = keyUsed || earlier.key == variable.key;
        labelUsed = labelUsed || earlier.label == variable.label;
    }
    QStringList problems;
    if (keyUsed)
        problems.append(QStringLiteral("The key %1 is used by other status variables").arg(variable.key));
    if (labelUsed)
        problems.append(QStringLiteral("The label %1 is used by other status variables").arg(variable.label));
    m_statusVariables.push_back(variable);
    return problems;
}

QString IoMConfiguration::statusVariableCountProblem(qsizetype count)
{
    if (count <= kMaxStatusVariables)
        return {};
    return QStringLiteral("instanceStatusVariables has %1 entries. The maximum is %2").arg(count).arg(kMaxStatusVariables);
}

void IoMConfiguration::save(OutStream &stream) const
{
    stream << m_shortName;
    Archive::writeValue(stream, m_instanceProperties);
    Archive::writeValue(stream, m_moduleProperties);
    Archive::writeValue(stream, m_templates);
    stream << m_triggersCanMatchAnyInstance;
    Archive::writeValue(stream, m_statusVariables);
    stream << m_icon;
}

void IoMConfiguration::load(InStream &stream)
{
    const quint16 version = stream.version();
    stream >> m_shortName;
    Archive::readValue(stream, m_instanceProperties);
    m_moduleProperties.clear();
    if (version >= kVersionModuleProperties)
        Archive::readValue(stream, m_moduleProperties);
    Archive::readValue(stream, m_templates);
    applyOldTemplateRules(version);
    m_triggersCanMatchAnyInstance = false;
    if (version >= kVersionModuleProperties)
        stream >> m_triggersCanMatchAnyInstance;
    m_statusVariables.clear();
    if (version >= kVersionStatusVariables) {
        stream.beginElement(StreamCode::Vector);
        quint32 count = 0;
        stream >> count;
        if (count > quint32(kMaxStatusVariables))
            throw std::runtime_error(statusVariableCountProblem(count).toStdString());
        for (quint32 i = 0; i < count; ++i) {
            IoMInstanceStatusVariable variable;
            Archive::readValue(stream, variable);
            m_statusVariables.push_back(std::move(variable));
        }
        stream.endElement(StreamCode::Vector);
    }
    m_icon.clear();
    if (version >= kVersionIcon)
        stream >> m_icon;
}

void IoMConfiguration::applyOldTemplateRules(quint16 version)
{
    if (version < kVersionCategory) {
        for (auto &[kind, templates] : m_templates) {
            for (IoMTriggerConditionActionTemplate &item : templates)
                item.category = categoryOfKind(kind);
            if (kind == IoMTypeKey::kConditionKind)
                flagEveryProperty(templates);
        }
    }
    if (version < kVersionActionFlags) {
        const auto actions = m_templates.find(IoMTypeKey::kActionKind);
        if (actions != m_templates.end())
            flagEveryProperty(actions->second);
    }
}
