#pragma once

// One hardware input, output or serial port: the device (IoDeviceValue) and
// the index of the input, output or port on it. Travels inside QVariants like
// its device value.
//
// Ordered by device byte, then number byte, then index (signed); there is no
// equality of its own (two resources are the same when neither orders before
// the other).
//
// Data-stream form (big-endian): index qint32, then the device value's
// quint16. Reading first resets the target to the default.
//
// Thread: a plain value; any.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/IoDeviceValue.h"

#include <QtCore/QDataStream>
#include <QtCore/QMetaType>

class LX_ENGINE_EXPORT IoResource
{
public:
    IoResource() = default;
    IoResource(quint8 device, quint8 number, qint32 index) : m_device(device, number), m_index(index) {}
    IoResource(const IoDeviceValue &device, qint32 index) : m_device(device), m_index(index) {}

    const IoDeviceValue &device() const { return m_device; }
    qint32 index() const { return m_index; }

    friend LX_ENGINE_EXPORT bool operator<(const IoResource &a, const IoResource &b);

private:
    IoDeviceValue m_device;
    qint32 m_index = 0;
};

LX_ENGINE_EXPORT QDataStream &operator<<(QDataStream &stream, const IoResource &value);
// Resets `value` to the default, then reads; on a failed read it stays the
// default.
LX_ENGINE_EXPORT QDataStream &operator>>(QDataStream &stream, IoResource &value);

Q_DECLARE_METATYPE(IoResource)
