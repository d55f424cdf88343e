#pragma once

// The behaviour words of a parameter range (value code 112): bit i is set
// when the range's name holds word i of the definition vocabulary's range
// modes (0 "continuous", 1 "snap", 2 "spin>", 3 "spin<", 4 "spin=",
// 5 "index", 6 ">>", 7 "<<", 8 "<>", 9 "shake", 10 "scan").
//
// Stored form: element 112 around {bits quint16}.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT RangeMode
{
    static constexpr int kRecordTag = 112;

    quint16 bits = 0; // no behaviour word

    bool isEmpty() const { return bits == 0; }
    bool has(int word) const { return word >= 0 && word < 16 && (bits >> word) & 1u; }

    // The fields inside element 112; load throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const RangeMode &, const RangeMode &) = default;
};
