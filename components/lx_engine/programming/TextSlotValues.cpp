#include "components/lx_engine/programming/TextSlotValues.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TextSlotValues::kTypeCode, "TextSlotValues", &Archive::factoryOf<TextSlotValues>};
} // namespace

QString TextSlotValues::value(const QString &name) const
{
    const auto found = m_values.find(name);
    return found != m_values.end() ? found->second : QString();
}

void TextSlotValues::setValue(const QString &name, const QString &text)
{
    if (text.isEmpty())
        m_values.erase(name);
    else
        m_values[name] = text;
}

void TextSlotValues::load(InStream &stream)
{
    Archive::readValue(stream, m_values);
}

void TextSlotValues::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_values);
}

int TextSlotValues::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TextSlotValues::clone() const
{
    auto copy = std::make_unique<TextSlotValues>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
