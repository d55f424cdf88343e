#pragma once

// One placement of a content target on its controller's layout (value code
// 257): where it sits and how it is mirrored. A content target keeps its
// instances in a map by instance key (ContentTarget.h).
//
// Stored form, element 257 (block form): QPointF position, quint8 flags.
// The instance map: element 8 "map" (block form), quint32 count, then per
// entry in ascending key order the quint8 key and the instance's element.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QPointF>

#include <map>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT ContentTargetInstance
{
    static constexpr int kRecordTag = 257;

    // Bits of `flags`; the other bits are 0.
    enum Flag : quint8 {
        kMirrored = 0x01,
        kFlipped = 0x02,
        kRotationInverted = 0x04,
    };

    QPointF position;
    quint8 flags = 0;

    // Sets (`on`) or clears the flag bits `bits`; the other bits keep their
    // values.
    void setFlag(quint8 bits, bool on) { flags = on ? quint8(flags | bits) : quint8(flags & ~bits); }
    bool hasFlag(quint8 bit) const { return (flags & bit) != 0; }

    // The fields inside element 257; the stream's errors pass on.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const ContentTargetInstance &, const ContentTargetInstance &) = default;
};

// Instance key to instance. The editors and ContentTarget::addInstance use
// keys 0 to 7; 15 addresses the target as a whole and is never a key. Files
// may hold other keys, which are kept but cannot be addressed by a
// content-target id (ContentTarget.h).
using ContentTargetInstances = std::map<quint8, ContentTargetInstance>;

// The most entries a stored instance map may hold: one per 8-bit key. A
// larger count can only repeat keys and marks the stream damaged.
inline constexpr quint32 kMaxStoredContentTargetInstances = 256;

// Reads the instance map into `instances`, replacing its content. A key met
// twice is read over the earlier entry. Fails with std::runtime_error on a
// wrong tag, a count above kMaxStoredContentTargetInstances or short input.
LX_ENGINE_EXPORT void readContentTargetInstances(InStream &stream, ContentTargetInstances &instances);
LX_ENGINE_EXPORT void writeContentTargetInstances(OutStream &stream, const ContentTargetInstances &instances);
