#include "components/lx_engine/interface/InterfaceTheme.h"

#include "components/lx_engine/interface/DefaultSkinProperties.h"
#include "components/lx_engine/interface/SharedImageData.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <utility>

namespace {
const Archive::TypeRegistration s_registration{InterfaceTheme::kTypeCode, "InterfaceTheme", &Archive::factoryOf<InterfaceTheme>};

constexpr int kLandscape = 1;

// An image table as streams before format 695 held it.
using LegacyImageTable = std::map<quint32, SharedImageData>;

std::map<qint32, LegacyStreamedData::LegacyThemeBlob> blobs(const LegacyImageTable &table)
{
    std::map<qint32, LegacyStreamedData::LegacyThemeBlob> result;
    for (const auto &[index, image] : table)
        result[qint32(index)] = {image.data()->data, image.data()->orientation};
    return result;
}

quint32 addImage(InterfaceTheme::ImageTable &table, const ThemeImageSourceLookup &image)
{
    const quint32 index = InterfaceTheme::nextFreeIndex(table);
    if (index != InterfaceTheme::kNoImageIndex)
        table[index] = image;
    return index;
}

quint32 readCount(InStream &stream)
{
    return Archive::Internal::readCount(stream, Archive::Internal::kCountedSequence);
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
        m_skinSets[itemType] = std::make_shared<InterfaceSkinSet>(*set);
}

InterfaceTheme &InterfaceTheme::operator=(const InterfaceTheme &other)
{
    if (this != &other) {
        InterfaceTheme copy(other);
        Archive::ObjectBase::operator=(other);
        takeFields(copy);
    }
    return *this;
}

void InterfaceTheme::takeFields(InterfaceTheme &source)
{
    m_name = std::move(source.m_name);
    m_landscapeSplashImage = std::move(source.m_landscapeSplashImage);
    m_portraitSplashImage = std::move(source.m_portraitSplashImage);
    m_pageBackgroundImages = std::move(source.m_pageBackgroundImages);
    m_icons = std::move(source.m_icons);
    m_controlImages = std::move(source.m_controlImages);
    m_skinImages = std::move(source.m_skinImages);
    m_skinImageUsage = std::move(source.m_skinImageUsage);
    m_skinSets = std::move(source.m_skinSets);
    m_defaultSkinNames = std::move(source.m_defaultSkinNames);
    m_defaultItemProperties = std::move(source.m_defaultItemProperties);
}

InterfaceTheme::~InterfaceTheme() = default;

const ThemeImageSourceLookup &InterfaceTheme::splashImage(int orientation) const
{
    return orientation == kLandscape ? m_landscapeSplashImage : m_portraitSplashImage;
}

void InterfaceTheme::setSplashImage(int orientation, const ThemeImageSourceLookup &image)
{
    (orientation == kLandscape ? m_landscapeSplashImage : m_portraitSplashImage) = image;
}

quint32 InterfaceTheme::addPageBackgroundImage(const ThemeImageSourceLookup &image)
{
    return addImage(m_pageBackgroundImages, image);
}

quint32 InterfaceTheme::addIcon(const ThemeImageSourceLookup &image)
{
    return addImage(m_icons, image);
}

quint32 InterfaceTheme::addControlImage(const ThemeImageSourceLookup &image)
{
    return addImage(m_controlImages, image);
}

quint32 InterfaceTheme::addSkinImage(const ThemeImageSourceLookup &image)
{
    return addImage(m_skinImages, image);
}

int InterfaceTheme::pageBackgroundImageOrientation(quint32 index) const
{
    const auto found = m_pageBackgroundImages.find(index);
    return found == m_pageBackgroundImages.end() ? 0 : found->second.orientation;
}

void InterfaceTheme::setPageBackgroundImageOrientation(quint32 index, int orientation)
{
    const auto found = m_pageBackgroundImages.find(index);
    if (found != m_pageBackgroundImages.end())
        found->second.orientation = orientation;
}

quint32 InterfaceTheme::nextFreeIndex(const ImageTable &table)
{
    quint32 candidate = 0;
    for (const auto &[index, image] : table) {
        if (index != candidate)
            break;
        ++candidate;
    }
    return candidate < kMaxImages ? candidate : kNoImageIndex;
}

void InterfaceTheme::addSkinImageUsage(const SkinPropertyKey &key, quint32 index)
{
    m_skinImageUsage[key].insert(index);
}

void InterfaceTheme::removeSkinImageUsage(const SkinPropertyKey &key, quint32 index)
{
    const auto found = m_skinImageUsage.find(key);
    if (found == m_skinImageUsage.end())
        return;
    found->second.erase(index);
    if (found->second.empty())
        m_skinImageUsage.erase(found);
}

void InterfaceTheme::setSkinSet(std::unique_ptr<InterfaceSkinSet> set)
{
    if (!set)
        return;
    const int itemType = set->itemType;
    m_skinSets[itemType] = std::shared_ptr<InterfaceSkinSet>(std::move(set));
}

const InterfaceSkinSet *InterfaceTheme::skinSet(int itemType) const
{
    const auto found = m_skinSets.find(itemType);
    return found == m_skinSets.end() ? nullptr : found->second.get();
}

InterfaceSkinSet *InterfaceTheme::skinSet(int itemType)
{
    return const_cast<InterfaceSkinSet *>(std::as_const(*this).skinSet(itemType));
}

const InterfaceSkin *InterfaceTheme::skin(int itemType, const QString &name) const
{
    const InterfaceSkinSet *set = skinSet(itemType);
    return set ? set->skin(name) : nullptr;
}

InterfaceSkin *InterfaceTheme::skin(int itemType, const QString &name)
{
    return const_cast<InterfaceSkin *>(std::as_const(*this).skin(itemType, name));
}

bool InterfaceTheme::addSkin(std::unique_ptr<InterfaceSkin> &skin)
{
    InterfaceSkinSet *set = skinSet(skin->itemType);
    if (!set || set->skin(skin->name))
        return false;
    set->putSkin(std::move(skin));
    return true;
}

bool InterfaceTheme::createSkin(int itemType, const QString &name)
{
    InterfaceSkinSet *set = skinSet(itemType);
    if (!set || set->skin(name))
        return false;
    InterfaceSkin *created = set->skin(name, true);
    const DefaultSkinProperties *defaults = defaultSkinProperties(itemType);
    if (!defaults)
        return true;
    const InterfaceSkin *source = defaultSkin(itemType);
    for (const auto &[key, defaultProperty] : defaults->properties()) {
        if (created->hasProperty(key))
            continue;
        std::unique_ptr<SkinProperty> property = createSkinProperty(int(defaultProperty->kind()));
        const SkinProperty *sourceProperty = source ? source->property(key) : nullptr;
        property->assign(sourceProperty ? *sourceProperty : *defaultProperty);
        created->addOrUpdateProperty(std::move(property));
    }
    return true;
}

void InterfaceTheme::removeSkin(int itemType, const QString &name)
{
    if (InterfaceSkinSet *set = skinSet(itemType))
        set->removeSkin(name);
}

const InterfaceSkin *InterfaceTheme::defaultSkin(int itemType) const
{
    const auto name = m_defaultSkinNames.find(itemType);
    if (name == m_defaultSkinNames.end())
        return nullptr;
    return skin(itemType, name->second);
}

void InterfaceTheme::setSkinPropertyValue(int itemType, const QString &skinName, const QString &key,
                                          const QVariant &value)
{
    if (InterfaceSkin *found = skin(itemType, skinName))
        found->setPropertyValue(key, value);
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

void InterfaceTheme::loadLegacyImages(InStream &stream)
{
    SharedImageData landscape;
    SharedImageData portrait;
    LegacyImageTable pageBackgrounds;
    LegacyImageTable icons;
    LegacyImageTable controls;
    LegacyImageTable skinImages;
    Archive::readValue(stream, landscape);
    Archive::readValue(stream, portrait);
    Archive::readValue(stream, pageBackgrounds);
    Archive::readValue(stream, icons);
    Archive::readValue(stream, controls);
    Archive::readValue(stream, skinImages);

    // Without legacy load data (clipboard, tests) nothing can migrate the
    // images later: they have been read past and are dropped.
    LegacyStreamedData *legacy = LegacyStreamedData::fromStream(stream);
    if (!legacy)
        return;
    LegacyStreamedData::LegacyTheme &parked = legacy->legacyThemes[LegacyStreamedData::loadingObjectNumber(stream)];
    parked.slotOneImage = landscape.data()->data;
    parked.slotTwoImage = portrait.data()->data;
    parked.imageMap = blobs(pageBackgrounds);
    parked.mapB = blobs(icons);
    parked.mapC = blobs(controls);
    parked.mapD = blobs(skinImages);
}

void InterfaceTheme::load(InStream &stream)
{
    InterfaceTheme loaded;
    stream >> loaded.m_name;
    if (stream.version() >= kImageLookupVersion) {
        Archive::readValue(stream, loaded.m_landscapeSplashImage);
        Archive::readValue(stream, loaded.m_portraitSplashImage);
        Archive::readValue(stream, loaded.m_pageBackgroundImages);
        Archive::readValue(stream, loaded.m_icons);
        Archive::readValue(stream, loaded.m_controlImages);
        Archive::readValue(stream, loaded.m_skinImages);
    } else {
        loaded.loadLegacyImages(stream);
    }
    Archive::readValue(stream, loaded.m_skinImageUsage);

    const quint32 setCount = readCount(stream);
    for (quint32 i = 0; i < setCount; ++i) {
        auto set = std::make_unique<InterfaceSkinSet>();
        Archive::readRecord(stream, InterfaceSkinSet::kRecordTag, *set);
        loaded.setSkinSet(std::move(set));
    }

    const quint32 nameCount = readCount(stream);
    for (quint32 i = 0; i < nameCount; ++i) {
        quint32 itemType = 0;
        QString name;
        stream >> itemType >> name;
        loaded.m_defaultSkinNames[int(itemType)] = name;
    }

    const quint32 kindCount = readCount(stream);
    for (quint32 i = 0; i < kindCount; ++i) {
        quint32 itemType = 0;
        stream >> itemType;
        const quint32 propertyCount = readCount(stream);
        for (quint32 j = 0; j < propertyCount; ++j) {
            QString name;
            QVariant value;
            stream >> name >> value;
            // The first value of a name wins; an empty kind is not recreated.
            loaded.m_defaultItemProperties[int(itemType)].try_emplace(name, value);
        }
    }

    takeFields(loaded);
}

void InterfaceTheme::save(OutStream &stream) const
{
    stream << m_name;
    Archive::writeValue(stream, m_landscapeSplashImage);
    Archive::writeValue(stream, m_portraitSplashImage);
    Archive::writeValue(stream, m_pageBackgroundImages);
    Archive::writeValue(stream, m_icons);
    Archive::writeValue(stream, m_controlImages);
    Archive::writeValue(stream, m_skinImages);
    Archive::writeValue(stream, m_skinImageUsage);

    stream << quint32(m_skinSets.size());
    for (const auto &[itemType, set] : m_skinSets)
        Archive::writeRecord(stream, InterfaceSkinSet::kRecordTag, *set);

    stream << quint32(m_defaultSkinNames.size());
    for (const auto &[itemType, name] : m_defaultSkinNames)
        stream << quint32(itemType) << name;

    stream << quint32(m_defaultItemProperties.size());
    for (const auto &[itemType, properties] : m_defaultItemProperties) {
        stream << quint32(itemType) << quint32(properties.size());
        for (const auto &[name, value] : properties)
            stream << name << value;
    }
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
