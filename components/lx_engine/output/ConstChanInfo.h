#pragma once

// A channel of a fixture model element's footprint held at a fixed value
// (value code 115).
//
// Stored form: element 115 around {offset quint16, value quint8}.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT ConstChanInfo
{
    static constexpr int kRecordTag = 115;

    quint16 offset = 0; // channel offset in the element's footprint
    quint8 value = 0;

    // The fields inside element 115; load throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const ConstChanInfo &, const ConstChanInfo &) = default;
};
