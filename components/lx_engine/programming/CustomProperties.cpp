#include "components/lx_engine/programming/CustomProperties.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{CustomProperties::kTypeCode, "CustomProperties",
                                               &Archive::factoryOf<CustomProperties>};
} // namespace

void CustomProperties::addName(quint32 kind, const QString &name)
{
    m_kinds[kind].try_emplace(name);
}

void CustomProperties::setValue(quint32 kind, quint32 object, const QString &name, const QString &text)
{
    const auto names = m_kinds.find(kind);
    if (names == m_kinds.end())
        return;
    const auto values = names->second.find(name);
    if (values == names->second.end())
        return;
    if (text.isEmpty())
        values->second.erase(object);
    else
        values->second[object] = text;
}

QMap<QString, QString> CustomProperties::valuesOf(quint32 kind, quint32 object) const
{
    QMap<QString, QString> result;
    const auto names = m_kinds.find(kind);
    if (names == m_kinds.end())
        return result;
    for (const auto &[name, values] : names->second) {
        const auto value = values.find(object);
        if (value != values.end())
            result.insert(name, value->second);
    }
    return result;
}

void CustomProperties::load(InStream &stream)
{
    m_kinds.clear();
    quint32 kindCount = 0;
    stream >> kindCount;
    for (quint32 k = 0; k < kindCount; ++k) {
        quint32 kind = 0;
        quint32 nameCount = 0;
        stream >> kind >> nameCount;
        Names &names = m_kinds[kind];
        for (quint32 n = 0; n < nameCount; ++n) {
            QString name;
            quint32 valueCount = 0;
            stream >> name >> valueCount;
            Values &values = names[name];
            for (quint32 v = 0; v < valueCount; ++v) {
                quint32 object = 0;
                QString text;
                stream >> object >> text;
                if (!text.isEmpty())
                    values[object] = text;
            }
        }
    }
}

void CustomProperties::save(OutStream &stream) const
{
    stream << quint32(m_kinds.size());
    for (const auto &[kind, names] : m_kinds) {
        stream << kind << quint32(names.size());
        for (const auto &[name, values] : names) {
            stream << name << quint32(values.size());
            for (const auto &[object, text] : values)
                stream << object << text;
        }
    }
}

int CustomProperties::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> CustomProperties::clone() const
{
    auto copy = std::make_unique<CustomProperties>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
