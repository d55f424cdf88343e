#include "zephon_core/util/DstRule.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>

static_assert(sizeof(DstRule) == 6, "a daylight-saving rule is a six-byte value");

QString DstRule::description() const
{
    if (month == 0 || month > 12 || weekday > 7)
        return {};

    const QLocale locale;
    // The locale counts weekdays 1 Monday .. 7 Sunday.
    const QString dayName = locale.dayName(weekday == 0 ? 7 : weekday, QLocale::LongFormat);
    const QString monthName = locale.monthName(month, QLocale::LongFormat);
    const QString time = QStringLiteral("%1:%2")
                             .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                             .arg(minutes % 60, 2, 10, QLatin1Char('0'));

    QString text;
    if (day != 0)
        text = QCoreApplication::translate("DstRule", "First %1 on or after %2 %3 at %4")
                   .arg(dayName, monthName, QString::number(day), time);
    else
        text = QCoreApplication::translate("DstRule", "Last %1 of %2 at %3")
                   .arg(dayName, monthName, time);

    if (timeBase == Utc)
        text += QLatin1String(" UTC");
    else if (timeBase == StandardTime)
        text += QCoreApplication::translate("DstRule", " Local Standard Time");
    return text;
}
