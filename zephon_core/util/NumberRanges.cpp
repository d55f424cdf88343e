#include "zephon_core/util/NumberRanges.h"

#include <QtCore/QStringList>

#include <algorithm>

NumberRangeList parseRanges(const QString &text, bool *ok)
{
    NumberRangeList ranges;
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        bool partOk = false;
        NumberRange range;
        if (part.contains(QLatin1Char('-'))) {
            // "-5" and "1-2-3" fail here: the split must give exactly two numbers.
            const QStringList ends = part.split(QLatin1Char('-'), Qt::SkipEmptyParts);
            if (ends.size() == 2) {
                bool firstOk = false;
                bool lastOk = false;
                const quint16 a = ends[0].toUShort(&firstOk, 10);
                const quint16 b = ends[1].toUShort(&lastOk, 10);
                partOk = firstOk && lastOk;
                range = {std::min(a, b), std::max(a, b)};
            }
        } else {
            const quint16 n = part.toUShort(&partOk, 10);
            range = {n, n};
        }
        if (!partOk) {
            if (ok)
                *ok = false;
            return ranges;
        }
        ranges.append(range);
    }
    if (ok)
        *ok = true;
    return ranges;
}

std::set<quint16> expandRanges(const NumberRangeList &ranges)
{
    std::set<quint16> numbers;
    for (const NumberRange &range : ranges) {
        // Counted in int so that a range ending at 65535 terminates.
        for (int n = range.first; n <= int(range.last); ++n)
            numbers.insert(numbers.end(), quint16(n));
    }
    return numbers;
}

QString formatRanges(const std::set<quint16> &numbers)
{
    if (numbers.empty())
        return {};
    auto it = numbers.begin();
    QString text = QString::number(*it);
    quint16 previous = *it;
    bool runOpen = false;
    for (++it; it != numbers.end(); ++it) {
        if (int(*it) == int(previous) + 1) {
            runOpen = true;
        } else {
            if (runOpen)
                text += QLatin1Char('-') + QString::number(previous);
            runOpen = false;
            text += QLatin1String(", ") + QString::number(*it);
        }
        previous = *it;
    }
    if (runOpen)
        text += QLatin1Char('-') + QString::number(previous);
    return text;
}
