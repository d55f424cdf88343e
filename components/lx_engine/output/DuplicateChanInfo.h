#pragma once

// A channel of a fixture model element's footprint that repeats another
// channel of the same footprint (value code 299). A duplicated 16-bit
// parameter needs two records, for its offset and offset + 1.
//
// Stored form: element 299 around {source quint16, target quint16}.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT DuplicateChanInfo
{
    static constexpr int kRecordTag = 299;

    quint16 source = 0; // channel offset that is repeated
    quint16 target = 0; // channel offset that repeats it

    // The fields inside element 299; load throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const DuplicateChanInfo &, const DuplicateChanInfo &) = default;
};
