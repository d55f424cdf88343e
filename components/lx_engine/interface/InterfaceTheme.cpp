#include "components/lx_engine/interface/InterfaceTheme.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <utility>

namespace {
const Archive::TypeRegistration s_registration{InterfaceTheme::kTypeCode, "InterfaceTheme", &Archive::factoryOf<InterfaceTheme>};
} // namespace

namespace {
std::shared_ptr<InterfaceSkinSet> duplicate(const InterfaceSkinSet &source)
{
    auto set = std::make_shared<InterfaceSkinSet>();
    set->itemType = source.itemType;
    for (const auto &[name, sourceSkin] : source.skins) {
        auto skin = std::make_unique<InterfaceSkin>();
        skin->name = sourceSkin->name;
        skin->itemType = sourceSkin->itemType;
        skin->transition = sourceSkin->transition;
        for (const auto &[key, property] : sourceSkin->properties) {
            std::unique_ptr<Archive::ObjectBase> copy = property->clone();
            skin->properties[key].reset(static_cast<SkinProperty *>(copy.release()));
        }
        set->skins[name] = std::move(skin);
    }
    return set;
}
} // namespace

InterfaceTheme::InterfaceTheme(const InterfaceTheme &other)
    : Archive::ObjectBase(other)
    , m_name(other.m_name)
    , m_landscapeSplashImage(other.m_landscapeSplashImage)
    , m_portraitSplashImage(other.m_portraitSplashImage)
    , m_pageBackgroundImages(other.m_pageBackgroundImages)
    , m_icons(other.m_icons)
    , m_controlImages(other.m_controlImages)
    , m_skinImages(other.m_skinImages)
    , m_skinImageUsage(other.m_skinImageUsage)
    , m_defaultSkinNames(other.m_defaultSkinNames)
    , m_defaultItemProperties(other.m_defaultItemProperties)
{
    for (const auto &[itemType, set] : other.m_skinSets)
        m_skinSets[itemType] = duplicate(*set);
}

InterfaceTheme &InterfaceTheme::operator=(const InterfaceTheme &other)
{
    if (this != &other) {
        InterfaceTheme copy(other);
        Archive::ObjectBase::operator=(other);
        m_name = std::move(copy.m_name);
        m_landscapeSplashImage = std::move(copy.m_landscapeSplashImage);
        m_portraitSplashImage = std::move(copy.m_portraitSplashImage);
        m_pageBackgroundImages = std::move(copy.m_pageBackgroundImages);
        m_icons = std::move(copy.m_icons);
        m_controlImages = std::move(copy.m_controlImages);
        m_skinImages = std::move(copy.m_skinImages);
        m_skinImageUsage = std::move(copy.m_skinImageUsage);
        m_skinSets = std::move(copy.m_skinSets);
        m_defaultSkinNames = std::move(copy.m_defaultSkinNames);
        m_defaultItemProperties = std::move(copy.m_defaultItemProperties);
    }
    return *this;
}

InterfaceTheme::~InterfaceTheme() = default;

const ThemeImageSourceLookup &InterfaceTheme::splashImage(int orientation) const
{
    return orientation == 1 ? m_landscapeSplashImage : m_portraitSplashImage;
}

void InterfaceTheme::setSplashImage(int orientation, const ThemeImageSourceLookup &image)
{
    (orientation == 1 ? m_landscapeSplashImage : m_portraitSplashImage) = image;
}

void InterfaceTheme::setSkinSet(std::unique_ptr<InterfaceSkinSet> set)
{
    if (!set)
        return;
    const int itemType = set->itemType;
    m_skinSets[itemType] = std::shared_ptr<InterfaceSkinSet>(std::move(set));
}

const InterfaceSkin *InterfaceTheme::skin(int itemType, const QString &name) const
{
    const auto set = m_skinSets.find(itemType);
    if (set == m_skinSets.end())
        return nullptr;
    const auto found = set->second->skins.find(name);
    return found == set->second->skins.end() ? nullptr : found->second.get();
}

InterfaceSkin *InterfaceTheme::skin(int itemType, const QString &name)
{
    return const_cast<InterfaceSkin *>(std::as_const(*this).skin(itemType, name));
}

void InterfaceTheme::setSkinPropertyValue(int itemType, const QString &skinName, const QString &key,
                                          const QVariant &value)
{
    InterfaceSkin *found = skin(itemType, skinName);
    if (!found)
        return;
    const auto property = found->properties.find(key);
    if (property != found->properties.end())
        property->second->setValue(value);
}

const QVariant &InterfaceTheme::defaultItemProperty(int itemType, const QString &name) const
{
    static const QVariant s_none;
    const auto kind = m_defaultItemProperties.find(itemType);
    if (kind == m_defaultItemProperties.end())
        return s_none;
    const auto property = kind->second.find(name);
    return property == kind->second.end() ? s_none : property->second;
}

void InterfaceTheme::setDefaultItemProperty(int itemType, const QString &name, const QVariant &value)
{
    m_defaultItemProperties[itemType][name] = value;
}

void InterfaceTheme::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void InterfaceTheme::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int InterfaceTheme::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfaceTheme::clone() const
{
    auto copy = std::make_unique<InterfaceTheme>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
