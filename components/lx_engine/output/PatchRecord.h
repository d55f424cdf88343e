#pragma once

// A fixture's patch on a universe (value code 510): the fixture (target), the
// patch point of the fixture that the range serves, and the channel range.
// A universe keeps these in an ordered set whose order is the record's own:
// target, then first channel, then patch point, then channel count, all
// unsigned.
//
// Stored form: element 510 around {target quint32, patch point quint32,
// first channel quint16 (zero-based), channel count quint16}.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT PatchRecord
{
    static constexpr int kRecordTag = 510;

    quint32 target = 0xFFFFFFFF;
    quint32 patchPoint = 256;
    quint16 firstChannel = 0;
    quint16 channelCount = 1;

    // The fields inside element 510; load throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend LX_ENGINE_EXPORT bool operator<(const PatchRecord &a, const PatchRecord &b);
    // All four fields equal (not the set's equivalence).
    friend bool operator==(const PatchRecord &, const PatchRecord &) = default;
};
