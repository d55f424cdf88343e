#pragma once

// Names one hardware device for the IO resources that IO modules, triggers
// and the IO-module editors refer to: the device byte (a device type, 255
// none) and the number byte (its device number). Travels inside QVariants
// (IO-module property values, the Lua bridge, issue checks, editors).
//
// Equal when both bytes are equal; ordered by device byte, then number byte,
// both unsigned.
//
// Data-stream form (big-endian): one quint16, device * 256 + number.
//
// Thread: a plain value; any.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QDataStream>
#include <QtCore/QMetaType>

#include <compare>

class LX_ENGINE_EXPORT IoDeviceValue
{
public:
    static constexpr quint8 kNoDevice = 255;

    IoDeviceValue() = default;
    IoDeviceValue(quint8 device, quint8 number) : m_device(device), m_number(number) {}

    quint8 device() const { return m_device; }
    quint8 number() const { return m_number; }

    friend bool operator==(const IoDeviceValue &, const IoDeviceValue &) = default;
    friend std::strong_ordering operator<=>(const IoDeviceValue &, const IoDeviceValue &) = default;

private:
    quint8 m_device = kNoDevice;
    quint8 m_number = 0;
};

LX_ENGINE_EXPORT QDataStream &operator<<(QDataStream &stream, const IoDeviceValue &value);
// On a failed read `value` is left as it was.
LX_ENGINE_EXPORT QDataStream &operator>>(QDataStream &stream, IoDeviceValue &value);

Q_DECLARE_METATYPE(IoDeviceValue)
