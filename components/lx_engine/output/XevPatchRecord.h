#pragma once

// A patch range of the XEV controller family on a universe (value code 252):
// the patched object (target), its patch point and the channel range.
// A universe keeps these in an ordered set whose order is the record's own:
// target (unsigned), then first channel (unsigned), then patch point
// as a signed 32-bit number; the channel count is not compared, so two records
// that differ only in their count are one.
//
// Stored form: element 252 around {target quint32, patch point quint32,
// first channel quint16 (zero-based), channel count quint16}.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT XevPatchRecord
{
    static constexpr int kRecordTag = 252;

    quint32 target = 0xFFFFFFFF;
    quint32 patchPoint = 256;
    quint16 firstChannel = 0;
    quint16 channelCount = 1;

    // The fields inside element 252; load throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend LX_ENGINE_EXPORT bool operator<(const XevPatchRecord &a, const XevPatchRecord &b);
    // All four fields equal (not the set's equivalence).
    friend bool operator==(const XevPatchRecord &, const XevPatchRecord &) = default;
};
