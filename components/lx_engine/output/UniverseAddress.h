#pragma once

// The identity of an output universe (value code 190, registered under
// "Universe"): its protocol kind (one bit per protocol, 0xFFFF none) and the
// number and port that the kind needs. Together with the owning controller it
// names the universe across patch, output, import and RDM.
//
// Which members count depends on the kind: for KiNET (8), YOX DMX (128) and
// YOX SDI (256) number and port; for WUK DMX (64) and DALI (512) the full
// 32-bit number (an object number); for every other kind, unknown kinds
// included, only the lower 16 bits of number. Ordering and equality look at
// the significant members only, so two addresses that differ elsewhere are
// the same universe.
//
// Stored form: element 190 around {kind quint32 (lower 16 bits kept),
// number quint32 or quint16 as the kind requires, port quint16 for 8/128/256}.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QString>
#include <QtCore/qglobal.h>

#include <compare>

class InStream;
class OutStream;

// Protocol kinds of an output universe; each is one bit.
namespace UniverseKind {
inline constexpr quint16 Dmx = 1;
inline constexpr quint16 Vostrand = 2;
inline constexpr quint16 ArtNet = 4;
inline constexpr quint16 Kinet = 8;
inline constexpr quint16 Sacn = 16;
inline constexpr quint16 Dvi = 32;
inline constexpr quint16 WukDmx = 64;
inline constexpr quint16 YoxDmx = 128;
inline constexpr quint16 YoxSdi = 256;
inline constexpr quint16 Dali = 512;
inline constexpr quint16 Plinmar = 1024;
inline constexpr quint16 None = 0xFFFF;

// The text the kind is listed under; "Unknown" for a code outside the table.
LX_ENGINE_EXPORT QString protocolName(quint16 kind);
} // namespace UniverseKind

struct LX_ENGINE_EXPORT UniverseAddress
{
    static constexpr int kRecordTag = 190;

    quint16 kind = UniverseKind::None;
    quint32 number = 0;
    quint16 port = 0;

    // Kinds whose number is a full 32-bit object number.
    static bool hasWideNumber(quint16 kind);
    // Kinds that carry a port.
    static bool hasPort(quint16 kind);

    // Channels a universe of this kind holds: 1536 for YOX SDI, 64 for DALI,
    // 16 for Plinmar, 512 otherwise (unknown kinds included).
    quint16 channelCapacity() const;
    // The number the universe is known by within its equipment. For DALI the
    // lower 16 bits of the DALI interface's user number, read from database
    // `databaseId`; when that interface is missing, the stored number's lower
    // 16 bits. 0 for WUK DMX and unknown kinds.
    quint16 universeNumber(Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;
    // port for kinds 8, 128 and 256, else 0.
    quint16 significantPort() const;
    // number for kinds 64, 128 and 256, else 0.
    quint32 remoteDeviceId() const;

    // The fields inside element 190; the caller opens and closes the element.
    // load throws the stream's std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    // Ordering by significant members (see above).
    friend LX_ENGINE_EXPORT std::strong_ordering operator<=>(const UniverseAddress &, const UniverseAddress &);
    friend bool operator==(const UniverseAddress &a, const UniverseAddress &b) { return (a <=> b) == 0; }
};

// Reads the fields of a stored address (inside an element 190 that the caller
// opens and closes).
LX_ENGINE_EXPORT UniverseAddress readUniverseAddress(InStream &stream);

// "net/sub-net/universe (port address)" for the 15-bit Art-Net port address
// in the lower 16 bits of `value`, e.g. 17 reads "0/1/1 (17)".
LX_ENGINE_EXPORT QString artNetUniverseLabel(quint32 value);
