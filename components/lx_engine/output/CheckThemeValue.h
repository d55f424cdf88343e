#pragma once

// The theme-value check of the themed touch-panel objects (pages, page
// switchers, controls): whether a property should take the value a theme
// gives new items of its kind, and which value. Re-theming calls it with the
// new theme, the previous theme and the property's current value, so that a
// value the user changed away from the previous theme's default stays.
// Any thread; reads the themes only.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVariant>

class InterfaceTheme;

// Looks up the value `theme` holds for the property `name` of item kind
// `itemType` (InterfaceTheme::defaultItemProperty) and answers:
// - false when `theme` is null or holds no valid value for the property;
// - with `previousTheme` given, false when that theme holds no valid value
//   for the same property, or when its value differs from `reference`;
// - otherwise true, and `value` receives the theme's value.
// Values are converted to `type`, the property's own type, before they are
// compared or handed out; a value that does not convert (the text "abc" for
// an integer property) counts as not valid. An invalid `type` compares and
// hands out the values as the themes hold them. `value` is written only when
// the answer is true.
[[nodiscard]] LX_ENGINE_EXPORT bool checkThemeValue(QVariant &value, QMetaType type, const InterfaceTheme *theme,
                                                    int itemType, const QString &name,
                                                    const InterfaceTheme *previousTheme, const QVariant &reference);

// The same for a property held as a T: `value` receives the theme's value as
// a T, and the previous theme's value is compared with `reference` as a T.
template <class T>
[[nodiscard]] bool checkThemeValue(T &value, const InterfaceTheme *theme, int itemType, const QString &name,
                                   const InterfaceTheme *previousTheme = nullptr, const T &reference = T{})
{
    QVariant fetched;
    if (!checkThemeValue(fetched, QMetaType::fromType<T>(), theme, itemType, name, previousTheme,
                         QVariant::fromValue(reference))) {
        return false;
    }
    value = fetched.value<T>();
    return true;
}
