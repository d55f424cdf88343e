#pragma once

// A parameter of a fixture model element (value code 114): the channel (or
// channel pair) of one library function in the element's footprint, its
// rest and highlight values and its named ranges. Elements key their
// parameters by function id.
//
// Stored form: element 114 around {type quint8, offset quint16, defaultValue
// quint16, highlight quint16, crossfade quint8, virtual bool,
// scaledByVirtualIntensity bool, dimmerCurve quint16, ranges "vector" of
// ParamRange}. Streams older than version 62 hold one more bool before
// dimmerCurve, which is skipped. type and crossfade are signed 8-bit, so the
// unset type -1 comes back as -1.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/ParamRange.h"

#include <QtCore/qglobal.h>

#include <vector>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT Parameter
{
    static constexpr int kRecordTag = 114;
    static constexpr quint16 kNoOffset = 65535;

    enum Type : int { kLtp8Bit = 0, kHtp8Bit = 1, kLtp16Bit = 2, kHtp16Bit = 3 };
    enum Crossfade : int { kCrossfadeLinear = 1, kCrossfadeSnap = 2 };

    int type = -1;
    quint16 offset = kNoOffset;
    quint16 defaultValue = 0;
    quint16 highlight = 0;
    int crossfade = kCrossfadeLinear;
    bool isVirtual = false;
    bool scaledByVirtualIntensity = false;
    quint16 dimmerCurve = 0;
    std::vector<ParamRange> ranges;

    // Types 2 and 3 take two channels.
    bool is16Bit() const { return type == kLtp16Bit || type == kHtp16Bit; }
    // 65535 for a 16-bit parameter, else 255.
    quint16 fullValue() const { return is16Bit() ? 65535 : 255; }

    // Restores the defaults above and empties the ranges.
    void reset();

    // The first range with kFlagPercentage; else the last without
    // kFlagSingleValue; else the first; null without ranges. The pointer
    // lives as long as the range list is not changed.
    const ParamRange *defaultRange() const;
    // The first range with from <= value <= to, or null.
    const ParamRange *rangeContaining(quint16 value) const;
    // The index of the first range holding `value`; when none does and
    // `nearest` is set, the range closest to it (the first of equal
    // distances); otherwise -1.
    int rangeIndexOf(quint16 value, bool nearest) const;

    // The fields inside element 114, by the stream's format version; load
    // throws the stream's std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    // The checks of a definition reader (FixtureModelValidation::validateParameter):
    // false with the reason in `message` when the parameter of `function` is
    // not acceptable.
    [[nodiscard]] bool validate(quint32 function, QString &message) const;

    friend bool operator==(const Parameter &, const Parameter &) = default;
};
