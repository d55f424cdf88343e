#pragma once

// The look of touch-panel interfaces (array 27, type code 160): per item kind
// (Interface::ThemedItemType: 1 button, 2 slider, 3 colour picker, 4 keypad,
// 5 page switcher, 6 label, 7 clock) its skins and default skin, and the
// values that new items of the kind take; and the theme's images (two splash
// images, page backgrounds, icons, button control images, skin images), each
// named by a ThemeImageSourceLookup: the theme holds no image data. Each of
// the four image tables holds at most kMaxImages entries, indexes 0 to 199.
//
// Stored form: QString name; the landscape and portrait splash lookups
// (element 711 each); the page background, icon, control and skin image
// tables ("map" of quint32 index -> element 711); the skin-image usage ("map"
// of element 150 -> "set" of quint32); quint32 skin set count and each set in
// kind order as element 149; quint32 count of default skin names, each as
// quint32 kind and QString name; quint32 count of kinds with default item
// properties, each as quint32 kind, quint32 count and (QString name, QVariant
// value) pairs in name order.
// Streams before format 695 hold the image bytes in place of the lookups;
// their load parks them in the stream's legacy load data for the load
// migrations and leaves the theme's images empty. Loading keeps the first of
// two default item properties of one name, the last of two default skin names
// of one kind and the last of two skin sets of one kind.
//
// A copy (and so an edit copy) duplicates every skin set, so that changing a
// skin of the copy never changes the source.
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
    // Entries an image table holds at most (indexes 0 to 199).
    static constexpr quint32 kMaxImages = 200;
    // The "next free index" of a full table.
    static constexpr quint32 kNoImageIndex = 0xFFFFFFFFu;
    // The first format that stores lookups rather than image bytes.
    static constexpr quint16 kImageLookupVersion = 695;

    using ImageTable = std::map<quint32, ThemeImageSourceLookup>;
    using ItemProperties = std::map<QString, QVariant>;

    InterfaceTheme() = default;
    InterfaceTheme(const InterfaceTheme &other);
    InterfaceTheme &operator=(const InterfaceTheme &other);
    ~InterfaceTheme() override;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // Splash images.
    const ThemeImageSourceLookup &landscapeSplashImage() const { return m_landscapeSplashImage; }
    const ThemeImageSourceLookup &portraitSplashImage() const { return m_portraitSplashImage; }
    // The landscape image for orientation 1, the portrait image otherwise.
    const ThemeImageSourceLookup &splashImage(int orientation) const;
    // Copies `image` into the landscape slot for orientation 1, otherwise
    // into the portrait slot.
    void setSplashImage(int orientation, const ThemeImageSourceLookup &image);
    // The orientation code stored with a splash image: 1 for 1, otherwise 2.
    static int splashImageOrientation(int orientation) { return orientation == 1 ? 1 : 2; }

    // Image tables.
    const ImageTable &pageBackgroundImages() const { return m_pageBackgroundImages; }
    const ImageTable &icons() const { return m_icons; }
    const ImageTable &controlImages() const { return m_controlImages; }
    const ImageTable &skinImages() const { return m_skinImages; }
    void setPageBackgroundImages(const ImageTable &images) { m_pageBackgroundImages = images; }
    void setIcons(const ImageTable &images) { m_icons = images; }
    void setControlImages(const ImageTable &images) { m_controlImages = images; }
    void setSkinImages(const ImageTable &images) { m_skinImages = images; }

    // The add operations store a copy of `image` at the table's next free
    // index and return it; a full table stores nothing and gives
    // kNoImageIndex (check room first). Removing an absent index does nothing.
    // The room checks answer whether count + n <= kMaxImages.
    quint32 addPageBackgroundImage(const ThemeImageSourceLookup &image);
    void removePageBackgroundImage(quint32 index) { m_pageBackgroundImages.erase(index); }
    quint32 nextFreePageBackgroundImageIndex() const { return nextFreeIndex(m_pageBackgroundImages); }
    bool canAddPageBackgroundImages(quint32 n) const { return hasRoom(m_pageBackgroundImages, n); }
    quint32 addIcon(const ThemeImageSourceLookup &image);
    void removeIcon(quint32 index) { m_icons.erase(index); }
    quint32 nextFreeIconIndex() const { return nextFreeIndex(m_icons); }
    bool canAddIcons(quint32 n) const { return hasRoom(m_icons, n); }
    quint32 addControlImage(const ThemeImageSourceLookup &image);
    void removeControlImage(quint32 index) { m_controlImages.erase(index); }
    quint32 nextFreeControlImageIndex() const { return nextFreeIndex(m_controlImages); }
    bool canAddControlImages(quint32 n) const { return hasRoom(m_controlImages, n); }
    quint32 addSkinImage(const ThemeImageSourceLookup &image);
    void removeSkinImage(quint32 index) { m_skinImages.erase(index); }
    bool canAddSkinImages(quint32 n) const { return hasRoom(m_skinImages, n); }

    // The orientation of that page background image, 0 when there is none.
    int pageBackgroundImageOrientation(quint32 index) const;
    // Sets it when the entry exists; nothing otherwise.
    void setPageBackgroundImageOrientation(quint32 index, int orientation);

    // The lowest index from 0 that `table` does not use; kNoImageIndex when
    // 0 to 199 are all in use.
    static quint32 nextFreeIndex(const ImageTable &table);
    static bool hasRoom(const ImageTable &table, quint32 n) { return quint64(table.size()) + n <= kMaxImages; }

    // Per (item kind, image property key), the skin images offered for it.
    const std::map<SkinPropertyKey, std::set<quint32>> &skinImageUsage() const { return m_skinImageUsage; }
    // Inserts `index` into the set of `key`, creating the entry.
    void addSkinImageUsage(const SkinPropertyKey &key, quint32 index);
    // Removes `index` from the set of `key` when both exist; an entry whose
    // set becomes empty is removed.
    void removeSkinImageUsage(const SkinPropertyKey &key, quint32 index);

    // Skins.
    const std::map<int, std::shared_ptr<InterfaceSkinSet>> &skinSets() const { return m_skinSets; }
    // Stores `set` under its item type, replacing the kind's set; null is ignored.
    void setSkinSet(std::unique_ptr<InterfaceSkinSet> set);
    // The skin set of the kind, or null.
    const InterfaceSkinSet *skinSet(int itemType) const;
    InterfaceSkinSet *skinSet(int itemType);
    // The skin `name` of kind `itemType`, or null (also when the kind has no set).
    const InterfaceSkin *skin(int itemType, const QString &name) const;
    InterfaceSkin *skin(int itemType, const QString &name);
    // Files `skin` (not null) in the set of its item kind and returns true.
    // Returns false and leaves `skin` with the caller when the kind has no
    // set or its set already holds a skin of that name.
    bool addSkin(std::unique_ptr<InterfaceSkin> &skin);
    // Adds a skin called `name` to the kind's set, its properties copied
    // from the kind's default skin where that has them and otherwise from
    // the kind's default skin properties, in key order. False when the kind
    // has no set or the name is taken; nothing changes then.
    bool createSkin(int itemType, const QString &name);
    // Destroys the named skin when the kind's set holds it.
    void removeSkin(int itemType, const QString &name);
    // The skin the kind's default name names in the kind's set; null when
    // the kind has no default name or no set, or the name names no skin.
    const InterfaceSkin *defaultSkin(int itemType) const;
    const std::map<int, QString> &defaultSkinNames() const { return m_defaultSkinNames; }
    void setDefaultSkinName(int itemType, const QString &name) { m_defaultSkinNames[itemType] = name; }
    void clearDefaultSkinName(int itemType) { m_defaultSkinNames.erase(itemType); }
    // Sets the value of the property `key` of that skin; nothing when the
    // skin or the property is absent.
    void setSkinPropertyValue(int itemType, const QString &skinName, const QString &key, const QVariant &value);

    // Default item properties.
    const std::map<int, ItemProperties> &defaultItemProperties() const { return m_defaultItemProperties; }
    // The value new items of kind `itemType` take for the property `name`
    // (case-sensitive), or an invalid QVariant when the theme holds none. The
    // reference stays valid until the theme is changed or destroyed.
    const QVariant &defaultItemProperty(int itemType, const QString &name) const;
    // Sets or replaces the value, creating the kind's table when needed.
    void setDefaultItemProperty(int itemType, const QString &name, const QVariant &value);

    // Replaces every field. A load of a stream before kImageLookupVersion
    // without legacy load data reads the image bytes past and drops them.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    void loadLegacyImages(InStream &stream);
    // Moves every field but the object number out of `source`.
    void takeFields(InterfaceTheme &source);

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
