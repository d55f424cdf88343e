#pragma once

// The 16-bit compact time code of fades and spreads: a duration in units of
// 10 ms in four ranges chosen by the top bits of the code.
//
//   code          value (10 ms units)                   step
//   0000-1FFF     code                                    10 ms
//   2000-3FFF     8190 + 10 x (code & 0x1FFF)            100 ms
//   4000-7FFF     90090 + 100 x (code & 0x3FFF)            1 s
//   8000-FFFF     1728090 + 1000 x (code & 0x7FFF)        10 s
//
// Encoding rounds down to the range's step, so decoding an encoded time never
// gives more than the time; the ranges overlap a little (8192 encodes to
// 0x2000, which decodes to 8190). Times at or beyond the last range's end give
// 0xFFFF; a negative time counts as 0.
//
// Thread: pure functions, any thread.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QtGlobal>

// The time in 10 ms units that `code` stands for.
LX_ENGINE_EXPORT qint32 decodeCompactTime(quint16 code);
// The code of `time` (10 ms units), rounded down to its range's step.
LX_ENGINE_EXPORT quint16 encodeCompactTime(qint32 time);
