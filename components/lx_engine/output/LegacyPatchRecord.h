#pragma once

// One range of a fixture element's patch as streams before version 362 kept
// it inside the element (value code 129, registered as "LegacyStreamedData"):
// the universe (object number in array 30), the element's patch point, the
// first channel (zero-based) and the channel count. Loads hand these records
// to the load context; the load migrations move them into the universes'
// patch. Current streams never hold them.
//
// The element kept them in an ordered set whose order is this record's own:
// universe (unsigned), first channel (unsigned), patch point as a signed
// 32-bit number, channel count (unsigned); records equal in all four are one.
//
// Stored form: element 129 around {universe quint32, patch point quint32,
// first channel quint16, channel count quint16}; before it is read a record
// is {0xFFFFFFFF, 256, 0, 1}.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT LegacyPatchRecord
{
    static constexpr int kRecordTag = 129;

    quint32 universe = 0xFFFFFFFF;
    quint32 patchPoint = 256;
    quint16 firstChannel = 0;
    quint16 channelCount = 1;

    // The fields inside element 129; load throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream);
    // Writes the old form; only tools that build old streams (tests) use it.
    void save(OutStream &stream) const;

    friend LX_ENGINE_EXPORT bool operator<(const LegacyPatchRecord &a, const LegacyPatchRecord &b);
    friend bool operator==(const LegacyPatchRecord &, const LegacyPatchRecord &) = default;
};
