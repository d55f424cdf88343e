#include "components/lx_engine/programming/IoResource.h"

#include <tuple>

namespace {
// Registered by name so that variants holding one stream in and out.
const int s_metaType = qRegisterMetaType<IoResource>("IoResource");
} // namespace

bool operator<(const IoResource &a, const IoResource &b)
{
    return std::tie(a.m_device, a.m_index) < std::tie(b.m_device, b.m_index);
}

QDataStream &operator<<(QDataStream &stream, const IoResource &value)
{
    return stream << value.index() << value.device();
}

QDataStream &operator>>(QDataStream &stream, IoResource &value)
{
    value = IoResource();
    qint32 index = 0;
    IoDeviceValue device;
    stream >> index >> device;
    if (stream.status() == QDataStream::Ok)
        value = IoResource(device, index);
    return stream;
}
