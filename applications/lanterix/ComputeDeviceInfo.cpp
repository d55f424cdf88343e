#include "applications/lanterix/ComputeDeviceInfo.h"

#include <QtCore/QDataStream>

bool ComputeDeviceInfo::isEmpty() const
{
    return *this == ComputeDeviceInfo();
}

QDataStream &operator<<(QDataStream &stream, const ComputeDeviceInfo &info)
{
    return stream << info.platformName << info.platformIndex << info.deviceName << info.deviceIndex;
}

QDataStream &operator>>(QDataStream &stream, ComputeDeviceInfo &info)
{
    ComputeDeviceInfo read;
    stream >> read.platformName >> read.platformIndex >> read.deviceName >> read.deviceIndex;
    info = stream.status() == QDataStream::Ok ? read : ComputeDeviceInfo();
    return stream;
}
