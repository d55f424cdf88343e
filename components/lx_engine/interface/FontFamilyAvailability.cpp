#include "components/lx_engine/interface/FontFamilyAvailability.h"

#include <array>
#include <utility>

namespace {

// Windows and PostScript families and their metric-compatible stand-ins, as
// the font configuration's own aliases pair them.
constexpr std::array<std::pair<const char *, const char *>, 9> kStandIns{{
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Calibri", "Carlito"},
    {"Cambria", "Caladea"},
}};

} // namespace

QString metricCompatibleFamily(const QString &family)
{
    for (const auto &[name, standIn] : kStandIns) {
        if (family.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(standIn);
    }
    return QString();
}

bool isFontFamilyAvailable(const QString &family, const QStringList &installed)
{
    if (installed.contains(family))
        return true;
    const QString standIn = metricCompatibleFamily(family);
    return !standIn.isEmpty() && installed.contains(standIn, Qt::CaseInsensitive);
}
