#include "components/lx_engine/interface/IntSkinProperty.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{IntSkinProperty::kTypeCode, "IntSkinProperty", &Archive::factoryOf<IntSkinProperty>};
} // namespace

IntSkinProperty::IntSkinProperty(const QString &key, const QString &name, const QVariant &value, const QString &suffix, qint32 minimum,
       qint32 maximum, QString specialValueText, bool editable)
    : SkinProperty(key, name, value, editable), m_suffix(suffix), m_minimum(minimum), m_maximum(maximum), m_specialValueText(specialValueText)
{
}

void IntSkinProperty::load(InStream &stream)
{
    loadPlain(stream);
    stream >> m_suffix >> m_minimum >> m_maximum >> m_specialValueText;
}

void IntSkinProperty::save(OutStream &stream) const
{
    savePlain(stream);
    stream << m_suffix << m_minimum << m_maximum << m_specialValueText;
}

int IntSkinProperty::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> IntSkinProperty::clone() const
{
    auto copy = std::make_unique<IntSkinProperty>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

void IntSkinProperty::assign(const SkinProperty &other)
{
    SkinProperty::assign(other);
    if (const auto *same = dynamic_cast<const IntSkinProperty *>(&other)) {
        m_suffix = same->m_suffix;
        m_minimum = same->m_minimum;
        m_maximum = same->m_maximum;
        m_specialValueText = same->m_specialValueText;
    }
}
