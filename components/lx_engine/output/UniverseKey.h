#pragma once

// The compact universe key with which RDM discovery and the IO-module runtime
// name the universes they work on: a UniverseKind code and one 32-bit value.
// DMX: the controller output, zero-based. Art-Net: the port address. YOX
// DMX: from the lowest byte the remote device's type code, one byte not used
// here, the device number and the output (zero-based).
//
// In Qt data streams: qint16 kind then qint32 value (big-endian as Qt writes).
// Registered with the Qt meta-type system as "Rdm::UniverseKey".
//
// Thread: a plain value; any.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UniverseAddress.h"

#include <QtCore/QDataStream>
#include <QtCore/QMetaType>
#include <QtCore/QString>

namespace Rdm {

#pragma pack(push, 2)
struct LX_ENGINE_EXPORT UniverseKey
{
    quint16 kind = UniverseKind::None;
    quint32 value = 0;

    // Only DMX, Art-Net and YOX DMX universes carry RDM.
    bool supportsRdm() const;

    friend bool operator==(const UniverseKey &, const UniverseKey &) = default;
};
#pragma pack(pop)
static_assert(sizeof(UniverseKey) == 6);

// "DMX output N" (one-based), "Art-Net universe N", "YOX <ports> number <n>,
// output <o>" (ports: the device type's DMX port count), else "unknown
// universe"; at most 35 characters.
LX_ENGINE_EXPORT QString describeUniverseKey(const UniverseKey &key);

LX_ENGINE_EXPORT QDataStream &operator<<(QDataStream &stream, const UniverseKey &key);
// On a short stream the key is left unchanged and the stream's status says so.
LX_ENGINE_EXPORT QDataStream &operator>>(QDataStream &stream, UniverseKey &key);

} // namespace Rdm

Q_DECLARE_METATYPE(Rdm::UniverseKey)
