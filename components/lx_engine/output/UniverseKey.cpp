#include "components/lx_engine/output/UniverseKey.h"

#include "components/lx_engine/output/DeviceTypeCatalogue.h"

#include <cstdio>

namespace {
const int s_metaType = qRegisterMetaType<Rdm::UniverseKey>("Rdm::UniverseKey");
} // namespace

namespace Rdm {

bool UniverseKey::supportsRdm() const
{
    return kind == UniverseKind::Dmx || kind == UniverseKind::ArtNet || kind == UniverseKind::YoxDmx;
}

QString describeUniverseKey(const UniverseKey &key)
{
    char text[36] = {};
    const quint32 value = key.value;
    switch (key.kind) {
    case UniverseKind::Dmx:
        std::snprintf(text, sizeof text, "DMX output %d", int(value + 1));
        break;
    case UniverseKind::ArtNet:
        std::snprintf(text, sizeof text, "Art-Net universe %d", int(value));
        break;
    case UniverseKind::YoxDmx:
        std::snprintf(text, sizeof text, "YOX %d number %d, output %d", deviceDmxPortCount(int(value & 0xFF)),
                      int((value >> 16) & 0xFF), int(((value >> 24) & 0xFF) + 1));
        break;
    default:
        std::snprintf(text, sizeof text, "unknown universe");
        break;
    }
    return QString::fromLatin1(text);
}

QDataStream &operator<<(QDataStream &stream, const UniverseKey &key)
{
    return stream << qint16(key.kind) << qint32(key.value);
}

QDataStream &operator>>(QDataStream &stream, UniverseKey &key)
{
    qint16 kind = 0;
    qint32 value = 0;
    stream >> kind >> value;
    if (stream.status() == QDataStream::Ok) {
        key.kind = quint16(kind);
        key.value = quint32(value);
    }
    return stream;
}

} // namespace Rdm
