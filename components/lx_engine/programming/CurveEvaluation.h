#pragma once

// Evaluation of the playback lookup tables (crossfade paths, effect tables
// and dimmer curves) in 16.16 integer fixed point. The playback engine runs
// these for every channel and frame, so they allocate nothing, use no
// floating point and round by adding 0x8000 before each 16-bit shift.
//
// Positions: p runs from 0 (start of the table) to 65535 (its end); inputs
// outside that range lie outside the table and are the caller's fault (the
// index is clamped so that a stray value can never read outside the array).
//
// Thread: pure functions, any thread.

#include <QtCore/qglobal.h>

#include <array>

inline constexpr int kCurvePoints = 128;
inline constexpr int kDimmerLevels = 256;
inline constexpr qint32 kCurveOne = 65536; // 1.0 in 16.16

using CurveTable = std::array<qint32, kCurvePoints>;
using DimmerTable = std::array<quint8, kDimmerLevels>;

// The table's value at position p, interpolated linearly between the two
// neighbouring entries: with i = (p * 127) >> 16 and f the low 16 bits of
// p * 127, t[i] + (((t[i+1] - t[i]) * f + 0x8000) >> 16).
inline qint32 curveValue(const CurveTable &table, qint32 p)
{
    const qint64 scaled = qint64(p) * (kCurvePoints - 1);
    qint64 index = scaled >> 16;
    if (index < 0)
        index = 0;
    else if (index > kCurvePoints - 2)
        index = kCurvePoints - 2;
    const qint64 fraction = scaled & 0xFFFF;
    const qint64 low = table[size_t(index)];
    const qint64 high = table[size_t(index + 1)];
    return qint32(low + (((high - low) * fraction + 0x8000) >> 16));
}

// a scaled by the table's value at p: (a * v + 0x8000) >> 16.
inline qint32 curveScale(const CurveTable &table, qint32 a, qint32 p)
{
    return qint32((qint64(a) * curveValue(table, p) + 0x8000) >> 16);
}

// The point between a (value 0) and b (value 65536) that the table's value
// at p names: a + (((b - a) * v + 0x8000) >> 16).
inline qint32 curveBetween(const CurveTable &table, qint32 a, qint32 b, qint32 p)
{
    return qint32(qint64(a) + (((qint64(b) - qint64(a)) * curveValue(table, p) + 0x8000) >> 16));
}

// The 8-bit output level of an 8-bit input level: t[level], with levels at
// or below 0 giving t[0] and levels of 256 and above giving t[255].
inline quint8 dimmerLevel8(const DimmerTable &table, qint32 level)
{
    if (level <= 0)
        return table[0];
    if (level >= kDimmerLevels)
        return table[kDimmerLevels - 1];
    return table[size_t(level)];
}

// The 16-bit output level of a 16-bit input level (0 to 65535), the 8-bit
// table widened by 257 and interpolated between neighbouring entries.
inline quint16 dimmerLevel16(const DimmerTable &table, qint32 level)
{
    if (level <= 0)
        return quint16(table[0] * 257);
    if (level >= 65535)
        return quint16(table[kDimmerLevels - 1] * 257);
    const qint64 scaled = qint64(level) * (kDimmerLevels - 1);
    const size_t index = size_t(scaled >> 16); // 0 to 254 for levels 1 to 65534
    const qint64 fraction = scaled & 0xFFFF;
    const qint64 low = qint64(table[index]) * 257;
    const qint64 high = qint64(table[index + 1]) * 257;
    return quint16(low + (((high - low) * fraction + 0x8000) >> 16));
}
