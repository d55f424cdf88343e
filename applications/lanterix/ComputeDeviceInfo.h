#pragma once

// The compute device the simulation prefers (a GPU platform and a device on
// it), as the preferences keep it. The empty record (both names empty, both
// indexes -1) means no preference.
//
// Settings form: the variant serialisation of the settings store, written
// with the stream operators below: platform name, platform index, device
// name, device index, in that order.
//
// Thread: a plain value.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>

class QDataStream;

struct LANTERIX_EXPORT ComputeDeviceInfo
{
    QString platformName;
    qint32 platformIndex = -1;
    QString deviceName;
    qint32 deviceIndex = -1;

    [[nodiscard]] bool isEmpty() const;

    friend bool operator==(const ComputeDeviceInfo &, const ComputeDeviceInfo &) = default;
};

LANTERIX_EXPORT QDataStream &operator<<(QDataStream &stream, const ComputeDeviceInfo &info);
// A stream that ends early leaves the stream's status set and the record
// empty.
LANTERIX_EXPORT QDataStream &operator>>(QDataStream &stream, ComputeDeviceInfo &info);

Q_DECLARE_METATYPE(ComputeDeviceInfo)
