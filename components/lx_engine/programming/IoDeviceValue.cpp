#include "components/lx_engine/programming/IoDeviceValue.h"

namespace {
// Registered by name so that variants holding one stream in and out.
const int s_metaType = qRegisterMetaType<IoDeviceValue>("IoDeviceValue");
} // namespace

QDataStream &operator<<(QDataStream &stream, const IoDeviceValue &value)
{
    return stream << quint16(quint16(value.device()) << 8 | value.number());
}

QDataStream &operator>>(QDataStream &stream, IoDeviceValue &value)
{
    quint16 word = 0;
    stream >> word;
    if (stream.status() == QDataStream::Ok)
        value = IoDeviceValue(quint8(word >> 8), quint8(word & 0xFF));
    return stream;
}
