#include "components/lx_engine/interface/DoubleSkinProperty.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DoubleSkinProperty::kTypeCode, "DoubleSkinProperty", &Archive::factoryOf<DoubleSkinProperty>};
} // namespace

DoubleSkinProperty::DoubleSkinProperty(const QString &key, const QString &name, const QVariant &value, const QString &suffix, double minimum,
       double maximum, double singleStep, bool editable)
    : SkinProperty(key, name, value, editable), m_suffix(suffix), m_minimum(minimum), m_maximum(maximum), m_singleStep(singleStep)
{
}

void DoubleSkinProperty::load(InStream &stream)
{
    loadPlain(stream);
    stream >> m_suffix >> m_minimum >> m_maximum >> m_singleStep;
}

void DoubleSkinProperty::save(OutStream &stream) const
{
    savePlain(stream);
    stream << m_suffix << m_minimum << m_maximum << m_singleStep;
}

int DoubleSkinProperty::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DoubleSkinProperty::clone() const
{
    auto copy = std::make_unique<DoubleSkinProperty>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

void DoubleSkinProperty::assign(const SkinProperty &other)
{
    SkinProperty::assign(other);
    if (const auto *same = dynamic_cast<const DoubleSkinProperty *>(&other)) {
        m_suffix = same->m_suffix;
        m_minimum = same->m_minimum;
        m_maximum = same->m_maximum;
        m_singleStep = same->m_singleStep;
    }
}
