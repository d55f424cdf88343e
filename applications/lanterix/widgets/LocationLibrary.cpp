#include "applications/lanterix/widgets/LocationLibrary.h"

std::optional<LocationLibrary::DaylightSavingRules> LocationLibrary::daylightSavingRules(const QString &region)
{
    if (region != QLatin1String("EU"))
        return std::nullopt;
    constexpr quint8 kSunday = 0;
    constexpr quint8 kLastInMonth = 0;
    constexpr quint16 kOneAm = 60;
    DaylightSavingRules rules;
    rules.start = DstRule{3, kSunday, kLastInMonth, DstRule::Utc, kOneAm};
    rules.end = DstRule{10, kSunday, kLastInMonth, DstRule::Utc, kOneAm};
    return rules;
}
