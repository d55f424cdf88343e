#pragma once

// The multi-selection rules that preset parameter records apply field by
// field. A record that stands for several selected presets holds, in each
// field whose values differ, that field's unset value; merging such a record
// into a preset copies only its set values.
//
//   integers  unset: all bits set (-1), unless the field names another (one
//             past the range of an enumerated field: 2, 3 or 7)
//   floats    unset: the largest float
//   points    unset: both coordinates the largest float
//   colours   merge: each of the five components whose mask bit the other
//             colour sets is copied and its bit set here; common value: a
//             fully set colour (all five mask bits) that differs from the
//             other becomes the unset colour 00 00 00 FF 80 18
//
// Thread: any; no state.

#include "components/lx_engine/programming/RGBData.h"

#include <QtCore/QPointF>

#include <concepts>
#include <limits>

namespace PresetValueRules {

inline constexpr RGBData kUnsetColour{0, 0, 0, 255, 128, 0x18};
inline constexpr float kUnsetFloat = std::numeric_limits<float>::max();

template <std::integral T>
constexpr T unsetOf()
{
    return T(~T(0));
}

inline bool fullySet(const RGBData &colour)
{
    return (colour.mask & RGBData::kAllChannels) == RGBData::kAllChannels;
}

template <std::integral T>
void merge(T &mine, const T &theirs, T unset = unsetOf<T>())
{
    if (theirs != unset)
        mine = theirs;
}

template <std::integral T>
void common(T &mine, const T &theirs, T unset = unsetOf<T>())
{
    if (mine != theirs)
        mine = unset;
}

inline void merge(float &mine, const float &theirs)
{
    if (theirs != kUnsetFloat)
        mine = theirs;
}

inline void common(float &mine, const float &theirs)
{
    if (!(mine == theirs))
        mine = kUnsetFloat;
}

inline void merge(QPointF &mine, const QPointF &theirs)
{
    if (theirs.x() != double(kUnsetFloat) || theirs.y() != double(kUnsetFloat))
        mine = theirs;
}

inline void common(QPointF &mine, const QPointF &theirs)
{
    if (!(mine == theirs))
        mine = QPointF(double(kUnsetFloat), double(kUnsetFloat));
}

inline void merge(RGBData &mine, const RGBData &theirs)
{
    quint8 *const mineChannels[5] = {&mine.red, &mine.green, &mine.blue, &mine.alpha, &mine.temperature};
    const quint8 theirChannels[5] = {theirs.red, theirs.green, theirs.blue, theirs.alpha, theirs.temperature};
    for (int i = 0; i < 5; ++i) {
        if (theirs.mask & (1u << i)) {
            *mineChannels[i] = theirChannels[i];
            mine.mask |= quint8(1u << i);
        }
    }
}

inline void common(RGBData &mine, const RGBData &theirs)
{
    if (fullySet(mine) && !(mine == theirs))
        mine = kUnsetColour;
}

} // namespace PresetValueRules
