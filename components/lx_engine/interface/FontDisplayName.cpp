#include "components/lx_engine/interface/FontDisplayName.h"

#include "components/lx_engine/interface/FontData.h"
#include "zephon_core/archive/ObjectAccess.h"

#include <QtCore/QObject>

QString fontDisplayName(quint32 number, bool *defaulted, Archive::DatabaseId databaseId)
{
    if (number == Archive::kNoObject)
        return QString();
    const auto font = Archive::getObject<FontData>(number, databaseId);
    if (!font)
        return QString();
    const bool unnamed = font->identity().name().isEmpty();
    if (defaulted)
        *defaulted = unnamed;
    return unnamed ? QObject::tr("Font %1").arg(number) : font->identity().name();
}
