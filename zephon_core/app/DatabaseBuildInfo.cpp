#include "zephon_core/app/DatabaseBuildInfo.h"

#include "zephon_core/app/BuildStrings.h"
#include "zephon_core/util/VersionedSettings.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

void writeDatabaseBuildInfo(QByteArray &blob)
{
    blob.clear();
    QDataStream stream(&blob, QIODevice::WriteOnly);
    stream << DatabaseBuildInfo::kCurrentFormat << VersionedSettings::kApplicationVersion.toBytes()
           << buildRevision() << buildDate();
}

bool readDatabaseBuildInfo(QDataStream &stream, DatabaseBuildInfo &info)
{
    stream >> info.format;
    QByteArray version;
    stream >> version;
    if (stream.status() != QDataStream::Ok)
        return false;
    info.softwareVersion = SoftwareVersion::fromBytes(version);
    if (info.format >= 1)
        stream >> info.buildRevision;
    if (info.format > 1)
        stream >> info.buildDate;
    return stream.status() == QDataStream::Ok;
}
