#include "components/lx_engine/interface/SkinProperty.h"

#include "components/lx_engine/interface/BoolSkinProperty.h"
#include "components/lx_engine/interface/ColourSkinProperty.h"
#include "components/lx_engine/interface/DoubleSkinProperty.h"
#include "components/lx_engine/interface/ImageSkinProperty.h"
#include "components/lx_engine/interface/IntSkinProperty.h"
#include "components/lx_engine/interface/StringSkinProperty.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// Abstract: no factory.
const Archive::TypeRegistration s_registration{SkinProperty::kTypeCode, "SkinProperty"};
} // namespace

SkinProperty::SkinProperty(const QString &key, const QString &name, const QVariant &value, bool editable)
    : m_name(name), m_key(key), m_value(value), m_editable(editable)
{
}

SkinProperty::~SkinProperty() = default;

void SkinProperty::assign(const SkinProperty &other)
{
    m_key = other.m_key;
    m_name = other.m_name;
    m_value = other.m_value;
}

void SkinProperty::load(InStream &stream)
{
    loadPlain(stream);
}

void SkinProperty::save(OutStream &stream) const
{
    savePlain(stream);
}

void SkinProperty::savePlain(OutStream &stream) const
{
    stream << m_key << m_name << m_value;
}

void SkinProperty::loadPlain(InStream &stream)
{
    stream >> m_key >> m_name >> m_value;
}

std::unique_ptr<SkinProperty> createSkinProperty(int kind)
{
    switch (SkinPropertyKind(kind)) {
    case SkinPropertyKind::Int:
        return std::make_unique<IntSkinProperty>();
    case SkinPropertyKind::Double:
        return std::make_unique<DoubleSkinProperty>();
    case SkinPropertyKind::Bool:
        return std::make_unique<BoolSkinProperty>();
    case SkinPropertyKind::String:
        return std::make_unique<StringSkinProperty>();
    case SkinPropertyKind::Colour:
        return std::make_unique<ColourSkinProperty>();
    case SkinPropertyKind::Image:
        return std::make_unique<ImageSkinProperty>();
    }
    return nullptr;
}
