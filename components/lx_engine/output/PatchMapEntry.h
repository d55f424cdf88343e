#pragma once

// One entry of a fixture model's patch map (value code 124), one per element
// in element order: the patch group the element's first patch point belongs
// to and the element's place in the patch order. Fixtures keep their own
// copy of their model's patch map.
//
// Stored form: element 124 around {patchGroup quint8, position quint16}. The
// group "none" (kNoPatchGroup, 256) has no 8-bit value of its own: it is
// stored as 0xFF and 0xFF loads as none, as for patch points, so an entry
// without a group never comes back as group 0.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT PatchMapEntry
{
    static constexpr int kRecordTag = 124;
    static constexpr int kNoPatchGroup = 256;
    static constexpr quint16 kNoPosition = 65535;

    int patchGroup = kNoPatchGroup;
    // 0 to entries - 1 in a valid map, each value used once.
    quint16 position = kNoPosition;

    // The fields inside element 124; load throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const PatchMapEntry &, const PatchMapEntry &) = default;
};
