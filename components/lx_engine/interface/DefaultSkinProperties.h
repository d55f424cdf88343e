#pragma once

// The built-in default skin properties of one item kind: every property key a
// skin of that kind may carry, with its kind, display name, default value,
// editor range and whether the theme editor lists it. New skins are filled
// from these sets, theme bundles may name only their keys, and the editor
// builds its property sheet from them. Fixed in the program, never stored.
//
// Six sets exist, one per kind: button (1), slider (2), colour picker (3),
// keypad (4), label (6) and clock (7); the page switcher (5) has none.
// Properties are held in key order (case-sensitive, by UTF-16 code units),
// which is the order every walk over a set follows.
//
// Thread: the sets are built on the first call of defaultSkinProperties
// (guarded against concurrent first use) and only read afterwards; the
// display names are translated then (context "QObject").

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/SkinProperty.h"

#include <QtCore/QString>

#include <map>
#include <memory>

class LX_ENGINE_EXPORT DefaultSkinProperties
{
public:
    explicit DefaultSkinProperties(int itemType) : m_itemType(itemType) {}
    DefaultSkinProperties(const DefaultSkinProperties &) = delete;
    DefaultSkinProperties &operator=(const DefaultSkinProperties &) = delete;
    ~DefaultSkinProperties();

    int itemType() const { return m_itemType; }
    // By key; never null. Callers copy a property with createSkinProperty of
    // its kind followed by assign.
    const std::map<QString, std::unique_ptr<SkinProperty>> &properties() const { return m_properties; }
    // The property of `key`, or null.
    const SkinProperty *property(const QString &key) const;

    // Takes `property` (not null); a key already present keeps the first
    // property and the new one is destroyed.
    void add(std::unique_ptr<SkinProperty> property);

private:
    int m_itemType;
    std::map<QString, std::unique_ptr<SkinProperty>> m_properties;
};

// The set of item kind `itemType`, or null (kind 5, 0 and unknown kinds).
// Builds the six sets on first use; they live until the process ends.
[[nodiscard]] LX_ENGINE_EXPORT const DefaultSkinProperties *defaultSkinProperties(int itemType);

// An editable colour property whose value is the colour text `colour`.
[[nodiscard]] LX_ENGINE_EXPORT std::unique_ptr<SkinProperty>
makeColourSkinProperty(const QString &key, const QString &name, const QString &colour);
// An editable integer property with range 0 to 99 and no special-value text.
[[nodiscard]] LX_ENGINE_EXPORT std::unique_ptr<SkinProperty>
makeIntSkinProperty(const QString &key, const QString &name, int value, const QString &suffix);
