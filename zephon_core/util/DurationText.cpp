#include "zephon_core/util/DurationText.h"

#include <algorithm>
#include <limits>

namespace {

QString padded(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// The text of a duration of `ms` >= 0 milliseconds (64-bit so that the
// magnitude of the most negative 32-bit count still fits).
QString clockText(qint64 ms, int digitsOrFrameRate, bool frameMode, bool compact)
{
    const qint64 totalSeconds = ms / 1000;
    const qint64 rest = ms - totalSeconds * 1000;
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = (totalSeconds / 60) % 60;
    const qint64 seconds = totalSeconds % 60;

    QString text;
    const bool writeHours = !compact || hours > 0;
    if (writeHours)
        text += (compact ? QString::number(hours) : padded(hours, 2)) + QLatin1Char(':');

    if (minutes > 0 || hours > 0 || !compact) {
        const bool leadingZero = !compact || writeHours;
        text += (leadingZero ? padded(minutes, 2) : QString::number(minutes)) + QLatin1Char(':');
    }

    const bool secondsLeadingZero = !compact || !text.isEmpty();
    text += secondsLeadingZero ? padded(seconds, 2) : QString::number(seconds);

    const qint64 n = digitsOrFrameRate;
    if (frameMode) {
        text += QLatin1Char('.') + padded((n * rest + 500) / 1000, 2);
    } else if (n == 1) {
        text += QLatin1Char('.') + padded(rest / 100, 1);
    } else if (n == 2) {
        text += QLatin1Char('.') + padded(rest / 10, 2);
    } else if (n == 3) {
        text += QLatin1Char('.') + padded(rest, 3);
    }
    return text;
}

// The text of a duration of `ms` >= 0 milliseconds, `precision` 0-3.
QString unitText(qint64 ms, int precision)
{
    static constexpr qint64 kRounding[4] = {500, 50, 5, 0};
    static constexpr qint64 kFractionStep[4] = {1000, 100, 10, 1};

    // Saturate rather than wrap for a count at the very top of the range.
    const qint64 rounded =
        ms > std::numeric_limits<qint64>::max() - kRounding[precision]
            ? std::numeric_limits<qint64>::max()
            : ms + kRounding[precision];

    const qint64 days = rounded / 86'400'000;
    const qint64 hours = rounded / 3'600'000 % 24;
    const qint64 minutes = rounded / 60'000 % 60;
    const qint64 seconds = rounded / 1000 % 60;
    const qint64 millis = rounded % 1000;

    QString text;
    if (days > 0)
        text += QString::number(days) + QStringLiteral("d ");
    if (hours > 0)
        text += QString::number(hours) + QStringLiteral("h ");
    if (minutes > 0)
        text += QString::number(minutes) + QStringLiteral("m ");

    const qint64 fraction = precision == 0 ? 0 : millis / kFractionStep[precision] * kFractionStep[precision];
    if (seconds != 0 || fraction != 0) {
        text += QString::number(seconds);
        if (fraction != 0) {
            text += QLatin1Char('.') + QString::number(fraction / 100);
            qint64 remaining = fraction % 100;
            if (remaining != 0 && precision >= 2) {
                text += QString::number(remaining / 10);
                remaining %= 10;
                if (remaining != 0 && precision == 3)
                    text += QString::number(remaining);
            }
        }
        text += QLatin1Char('s');
    }
    return text.trimmed();
}

} // namespace

QString formatDuration(qint32 ms, int digitsOrFrameRate, bool frameMode, bool compact)
{
    const qint64 wide = ms;
    if (wide < 0)
        return QLatin1Char('-') + clockText(-wide, digitsOrFrameRate, frameMode, compact);
    return clockText(wide, digitsOrFrameRate, frameMode, compact);
}

QString formatDurationUnits(qint64 ms, int precision)
{
    precision = std::clamp(precision, 0, 3);
    if (ms < 0) {
        // The most negative count has no positive counterpart; one millisecond
        // less changes nothing a unit text can show.
        const qint64 magnitude = ms == std::numeric_limits<qint64>::min()
                                     ? std::numeric_limits<qint64>::max()
                                     : -ms;
        const QString text = unitText(magnitude, precision);
        return text.isEmpty() ? text : QLatin1Char('-') + text;
    }
    return unitText(ms, precision);
}
