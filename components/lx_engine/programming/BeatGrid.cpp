#include "components/lx_engine/programming/BeatGrid.h"

#include <cmath>

namespace BeatGrid {

namespace {

QString textFrom(int first, qint64 position, quint16 tempo, quint16 signature)
{
    const int numerator = signature >> 8;
    if (numerator == 0)
        return QStringLiteral("0.00");
    // A tempo of 0 makes the half beat infinitely long: every position lies
    // at the start.
    const double halfBeat = 30000.0 / tempo;
    const double eighths = std::floor(double(position) / halfBeat * 4.0 + 0.5);
    const double halfBeats = eighths * 0.25;
    const double perBar = beatLayout(signature).halfBeatsPerBar;
    const double bar = std::floor(halfBeats / perBar);
    const double beat = (halfBeats / perBar - bar) * numerator;
    return QString::number(first + bar, 'g', 6) + QStringLiteral(" | ") + QString::number(first + beat, 'f', 2);
}

} // namespace

BeatLayout beatLayout(quint16 signature)
{
    switch (signature) {
    case 0x0304:
        return {3, 1, 6};
    case 0x0504:
        return {5, 1, 10};
    case 0x0608:
        return {2, 1, 6};
    case 0x0708:
        return {0, 0, 7};
    default:
        return signature < 0x0504 ? BeatLayout{4, 1, 8} : BeatLayout{4, 1, 12};
    }
}

QString beatText(qint64 position, quint16 tempo, quint16 signature)
{
    return textFrom(0, position, tempo, signature);
}

QString beatTextFromOne(qint64 position, quint16 tempo, quint16 signature)
{
    return textFrom(1, position, tempo, signature);
}

} // namespace BeatGrid
