#pragma once

// The look of touch-panel interfaces (array 27): per item kind
// (Interface::ThemedItemType: 1 button, 2 slider, 3 colour picker, 4 keypad,
// 5 page switcher, 6 label, 7 clock) its skins and default skin, and the
// values that new items of the kind take; and the theme's images (two splash
// images, page backgrounds, icons, button control images, skin images), each
// named by a ThemeImageSourceLookup. Image indexes run from 0 to 199.
//
// Placeholder: constructs with its factory defaults (empty name and
// lookups, all tables empty), answers the default item properties and holds
// skin sets, splash images and image tables in memory; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h). A copy (and so an edit copy)
// duplicates every skin set, so that changing a skin of the copy never
// changes the source.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/InterfaceSkinSet.h"
#include "components/lx_engine/interface/SkinPropertyKey.h"
#include "components/lx_engine/interface/ThemeImageSourceLookup.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <map>
#include <memory>
#include <set>

class LX_ENGINE_EXPORT InterfaceTheme : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 160;
    static constexpr Archive::ArrayId kArrayId = 27;

    using ImageTable = std::map<quint32, ThemeImageSourceLookup>;
    using ItemProperties = std::map<QString, QVariant>;

    InterfaceTheme() = default;
    InterfaceTheme(const InterfaceTheme &other);
    InterfaceTheme &operator=(const InterfaceTheme &other);
    ~InterfaceTheme() override;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const ThemeImageSourceLookup &landscapeSplashImage() const { return m_landscapeSplashImage; }
    const ThemeImageSourceLookup &portraitSplashImage() const { return m_portraitSplashImage; }
    // The landscape image for orientation 1, the portrait image otherwise.
    const ThemeImageSourceLookup &splashImage(int orientation) const;
    void setSplashImage(int orientation, const ThemeImageSourceLookup &image);
    const ImageTable &pageBackgroundImages() const { return m_pageBackgroundImages; }
    const ImageTable &icons() const { return m_icons; }
    const ImageTable &controlImages() const { return m_controlImages; }
    const ImageTable &skinImages() const { return m_skinImages; }
    // Per (item kind, image property key), the skin images offered for it.
    const std::map<SkinPropertyKey, std::set<quint32>> &skinImageUsage() const { return m_skinImageUsage; }
    void setPageBackgroundImages(const ImageTable &images) { m_pageBackgroundImages = images; }
    void setIcons(const ImageTable &images) { m_icons = images; }
    void setControlImages(const ImageTable &images) { m_controlImages = images; }
    void setSkinImages(const ImageTable &images) { m_skinImages = images; }

    const std::map<int, std::shared_ptr<InterfaceSkinSet>> &skinSets() const { return m_skinSets; }
    // Stores `set` under its item type, replacing the kind's set; null is ignored.
    void setSkinSet(std::unique_ptr<InterfaceSkinSet> set);
    // The skin `name` of kind `itemType`, or null.
    const InterfaceSkin *skin(int itemType, const QString &name) const;
    InterfaceSkin *skin(int itemType, const QString &name);
    // Sets the value of the property `key` of that skin; nothing when the
    // skin or the property is absent.
    void setSkinPropertyValue(int itemType, const QString &skinName, const QString &key, const QVariant &value);
    const std::map<int, QString> &defaultSkinNames() const { return m_defaultSkinNames; }
    const std::map<int, ItemProperties> &defaultItemProperties() const { return m_defaultItemProperties; }

    // The value new items of kind `itemType` take for the property `name`
    // (case-sensitive), or an invalid QVariant when the theme holds none. The
    // reference stays valid until the theme is changed or destroyed.
    const QVariant &defaultItemProperty(int itemType, const QString &name) const;
    // Sets or replaces the value, creating the kind's table when needed.
    void setDefaultItemProperty(int itemType, const QString &name, const QVariant &value);

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_name;
    ThemeImageSourceLookup m_landscapeSplashImage;
    ThemeImageSourceLookup m_portraitSplashImage;
    ImageTable m_pageBackgroundImages;
    ImageTable m_icons;
    ImageTable m_controlImages;
    ImageTable m_skinImages;
    std::map<SkinPropertyKey, std::set<quint32>> m_skinImageUsage;
    std::map<int, std::shared_ptr<InterfaceSkinSet>> m_skinSets; // never null
    std::map<int, QString> m_defaultSkinNames;
    std::map<int, ItemProperties> m_defaultItemProperties;
};
