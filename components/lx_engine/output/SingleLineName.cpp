#include "components/lx_engine/output/SingleLineName.h"

QString singleLineName(const QString &name)
{
    QString result = name;
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}
