#include "components/lx_engine/output/CheckThemeValue.h"

#include "components/lx_engine/interface/InterfaceTheme.h"

#include <optional>

namespace {

// `stored` as a `type`, or nothing when it is invalid or does not convert.
std::optional<QVariant> converted(const QVariant &stored, QMetaType type)
{
    if (!stored.isValid())
        return std::nullopt;
    if (!type.isValid() || stored.metaType() == type)
        return stored;
    QVariant result = stored;
    if (!result.convert(type))
        return std::nullopt;
    return result;
}

} // namespace

bool checkThemeValue(QVariant &value, QMetaType type, const InterfaceTheme *theme, int itemType,
                     const QString &name, const InterfaceTheme *previousTheme, const QVariant &reference)
{
    if (!theme)
        return false;
    const std::optional<QVariant> offered = converted(theme->defaultItemProperty(itemType, name), type);
    if (!offered)
        return false;
    if (previousTheme) {
        const std::optional<QVariant> previous = converted(previousTheme->defaultItemProperty(itemType, name), type);
        // The reference is the property's current value; compare in its type
        // too, so that 16 held as int and 16u held as uint are one value.
        const std::optional<QVariant> current = converted(reference, type);
        if (!previous || !current || *previous != *current)
            return false;
    }
    value = *offered;
    return true;
}
