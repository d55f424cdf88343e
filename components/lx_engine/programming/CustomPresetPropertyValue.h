#pragma once

// The current value of one property that a custom preset's script declares
// (value code 184, registered as "CustomPreset"): its place among the
// declarations, its kind and the value with its limits. A custom preset and
// every use of it on a timeline or scene (the "Custom" preset parameter
// record) keep these in a map by property name (CustomPresetValues), which
// the owner frames with element 183 (also "CustomPreset") in its stored form.
//
// `uniform` marks, on a record combined from several selected records, a
// property whose value is the same in all of them; it is set on every value
// made or read and is never stored.
//
// Stored form of a value, element 184 (block form): quint16 order, quint16
// kind, then by kind:
//   0 bool value
//   1 qint32 value, minimum, maximum, step
//   2 double value, minimum, maximum, quint8 decimals
//   3 quint8 red, green, blue
//   4 the ColourGradient in its element 185
//   5 nothing.
// The map: element 8 "map" (block form), quint32 count, then per entry in
// name order the QString name and the value's element 184.
//
// Ownership: a value of kind 4 owns its gradient; copies copy it deeply.
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/ColourGradient.h"

#include <QtCore/QString>

#include <map>
#include <memory>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT CustomPresetPropertyValue
{
    static constexpr int kRecordTag = 184;
    // The element the owners frame the whole map with.
    static constexpr int kMapRecordTag = 183;

    enum Kind : qint32 {
        kBoolean = 0,
        kInteger = 1,
        kNumber = 2,
        kColour = 3,
        kGradient = 4,
        kNone = 5,
    };

    struct Integer
    {
        qint32 value = 0;
        qint32 minimum = 0;
        qint32 maximum = 0;
        qint32 step = 0;
    };

    struct Number
    {
        double value = 0.0;
        double minimum = 0.0;
        double maximum = 0.0;
        // Decimal places the editor shows.
        quint8 decimals = 0;
    };

    struct Colour
    {
        quint8 red = 0;
        quint8 green = 0;
        quint8 blue = 0;
    };

    // The number of properties declared before this one.
    quint16 order = 0;
    // One of Kind; in memory any other number means "no value" like kNone.
    qint32 kind = kNone;
    // The payload: only the member of `kind` carries meaning.
    bool boolean = false;
    Integer integer;
    Number number;
    Colour colour;
    // Kind 4; null stands for a gradient without stops.
    std::unique_ptr<ColourGradient> gradient;
    bool uniform = true;

    CustomPresetPropertyValue() = default;
    // Copy `order`, `kind`, the payload of that kind and `uniform`; the other
    // payloads of the copy stay at their defaults.
    CustomPresetPropertyValue(const CustomPresetPropertyValue &other);
    CustomPresetPropertyValue &operator=(const CustomPresetPropertyValue &other);
    CustomPresetPropertyValue(CustomPresetPropertyValue &&) noexcept = default;
    CustomPresetPropertyValue &operator=(CustomPresetPropertyValue &&) noexcept = default;
    ~CustomPresetPropertyValue() = default;

    // The fields inside element 184, over whatever the value held (its
    // gradient is freed first); `uniform` is left as it is. A kind other than
    // 0 to 4 holds no value: only the order and the kind are read, and the kind
    // is kept. The stream's errors pass on.
    void load(InStream &stream);
    // A kind that does not fit the stored 16 bits is stored as 5.
    void save(OutStream &stream) const;
};

// Property name to value, in the order of QString's operator< (UTF-16 code
// units, case-sensitive).
using CustomPresetValues = std::map<QString, CustomPresetPropertyValue>;

// The most properties a stored map may hold: `order` counts them in 16 bits.
inline constexpr quint32 kMaxStoredCustomPresetValues = 65536;

// Reads the map element 8 into `values`, replacing its content; every entry
// read has `uniform` set, and a name met twice keeps the value read last.
// Fails with std::runtime_error on a wrong tag, a count above
// kMaxStoredCustomPresetValues or short input.
LX_ENGINE_EXPORT void readCustomPresetValues(InStream &stream, CustomPresetValues &values);
LX_ENGINE_EXPORT void writeCustomPresetValues(OutStream &stream, const CustomPresetValues &values);

// False exactly when both maps hold the same names with equal values, taken
// in name order. Values are equal when order, kind and the payload of the
// kind are (numbers as numbers, so a NaN equals nothing; gradients by their
// equality); values of a kind without a payload (5 and above) are equal when
// their order and kind are, so a map never differs from itself. `uniform`
// takes no part.
LX_ENGINE_EXPORT bool customPresetValuesDiffer(const CustomPresetValues &a, const CustomPresetValues &b);

// Reduces `values` to what it shares with `other`: clears `uniform` on each
// entry whose name `other` lacks, or whose order, kind or payload differs
// from other's entry (as in customPresetValuesDiffer). A clear flag stays
// clear.
LX_ENGINE_EXPORT void commonCustomPresetValues(CustomPresetValues &values, const CustomPresetValues &other);

// Applies `source` to `target`: afterwards `target` holds exactly the names
// of `source` that are uniform in `source` (with source's value) or that
// `target` held before (with its own value, `uniform` included); every other
// name is dropped.
LX_ENGINE_EXPORT void mergeCustomPresetValues(CustomPresetValues &target, const CustomPresetValues &source);
