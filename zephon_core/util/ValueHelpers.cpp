#include "zephon_core/util/ValueHelpers.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

QString serialParityName(int index)
{
    // Translated once: the installed translator is fixed by the time a
    // parity name is first shown.
    static const std::array<QString, 3> kNames = {
        QCoreApplication::translate("QObject", "None", "Serial port parity"),
        QCoreApplication::translate("QObject", "Odd", "Serial port parity"),
        QCoreApplication::translate("QObject", "Even", "Serial port parity"),
    };
    if (index < 0 || index >= int(kNames.size()))
        return QString();
    return kNames[size_t(index)];
}

void extractWhite(quint8 &red, quint8 &green, quint8 &blue, quint8 &white, bool subtract)
{
    white = std::min({red, green, blue});
    if (subtract && white != 0) {
        red = quint8(red - white);
        green = quint8(green - white);
        blue = quint8(blue - white);
    }
}

bool reportedValueEquals(const ReportedValue &a, const ReportedValue &b)
{
    return a.bytes == b.bytes && a.first == b.first && a.second == b.second;
}
