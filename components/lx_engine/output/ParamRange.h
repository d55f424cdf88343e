#pragma once

// A named range of DMX values of a fixture model parameter (value code 113),
// with the arithmetic that maps a 16.16 fraction (0 to 65536) onto the range
// and back. A range is reversed when the definition gave its upper value
// first (kFlagReversed): fraction 0 then means `to`.
//
// Stored form: element 113 around {from quint16, to quint16, name QString,
// flags quint16, RangeMode (element 112)}.
//
// Ranges read from files may be out of order (from above to); the
// arithmetic stays defined for them: valueAt moves from `from` towards `to`
// and fractionOf answers 0 or 65536, never dividing by a negative span.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/RangeMode.h"

#include <QtCore/QString>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT ParamRange
{
    static constexpr int kRecordTag = 113;
    static constexpr quint32 kFractionOne = 65536;

    enum Flag : quint16 {
        kFlagSingleValue = 0x01,
        kFlagPercentage = 0x02,
        kFlagCentre = 0x04,
        kFlagReversed = 0x08,
        kFlagPlusSuffix = 0x10,
        kFlagWrap = 0x20,
    };

    quint16 from = 65535;
    quint16 to = 65535;
    QString name;
    quint16 flags = 0;
    RangeMode mode;

    bool isReversed() const { return flags & kFlagReversed; }

    // The DMX value at `fraction` (16.16, clamped to 0..65536), rounded to
    // the nearest value and kept to 16 bits.
    quint16 valueAt(quint32 fraction) const;
    // The 16.16 fraction of `value`: 0 or 65536 outside the range (by
    // direction), 0 for a one-value range.
    quint32 fractionOf(quint16 value) const;
    // The name without the "+" that kFlagPlusSuffix marks.
    QString displayName() const;

    // The fields inside element 113; load throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const ParamRange &, const ParamRange &) = default;
};

// ParamRange::valueAt for a range given by its ends.
LX_ENGINE_EXPORT quint16 rangeValueAt(quint32 fraction, quint16 from, quint16 to, bool reversed);
