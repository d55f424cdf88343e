#pragma once

// One run of consecutive channels of a fixture model element's footprint, all
// in one patch group (value code 116). The runs of an element follow one
// another: a run's first channel is the sum of the channel counts before it.
//
// Stored form: element 116 around {patchGroup quint8, channels quint16};
// streams older than version 120 hold a qint16 after patchGroup, which is
// skipped. The group "none" (kNoPatchGroup) has no 8-bit value of its own:
// it is stored as 0xFF and 0xFF loads as none, so a patch point without a
// group never comes back as group 0.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT PatchPointData
{
    static constexpr int kRecordTag = 116;
    static constexpr int kNoPatchGroup = 256;

    int patchGroup = kNoPatchGroup;
    quint16 channels = 0; // channel count of the run

    // The fields inside element 116, by the stream's format version; load
    // throws the stream's std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const PatchPointData &, const PatchPointData &) = default;
};
