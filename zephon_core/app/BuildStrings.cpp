#include "zephon_core/app/BuildStrings.h"

#ifndef QUELBY_BUILD_REVISION
#define QUELBY_BUILD_REVISION "0000000"
#endif

QString buildDate()
{
    return QStringLiteral(__DATE__);
}

QString buildTime()
{
    return QStringLiteral(__TIME__);
}

QString buildRevision()
{
    return QStringLiteral(QUELBY_BUILD_REVISION);
}
