#include "components/lx_engine/programming/LocaleDateFormat.h"

LocaleData localeDateFormat(const QLocale &locale)
{
    LocaleData result;
    const bool dayFirst = locale.dateFormat(QLocale::ShortFormat).contains(QLatin1String("D/M"), Qt::CaseInsensitive);
    result.dateFormat = dayFirst ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("MM/dd/yyyy");
    result.twelveHourClock = locale.timeFormat(QLocale::ShortFormat).contains(QLatin1String("AP"), Qt::CaseInsensitive);
    return result;
}
