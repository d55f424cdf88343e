#pragma once

// The DALI target record (DaliMacro) that DALI trigger actions and trigger
// conditions keep in their parameter words P1, P2, P3 and P4.lo: the record's
// fourteen bytes in order, from the low byte of P1 up to the high byte of
// P4.lo (so P1.lo is the DALI interface). P4.hi is not part of the record.
//
// Stored form by stream version (the owner's loader calls read at the place
// of the target):
//   v >= 255       element DaliMacro (403) around the record's own form
//   177 ... 254    int32 a, int64 b (packed legacy form)
//   120 ... 176    int64 (packed)
//   v < 120        int32 (packed)
// Every form is decoded onto a new default record (interface none, address
// 255, no kind, fade time 255, dimming curve 0, byte 6 255), so the bytes a
// form does not carry keep those values.
//
// Thread: stateless; that of the stream.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/util/DaliMacro.h"

class InStream;
class OutStream;

namespace TriggerDaliTarget {

// The record loaders start from.
LX_ENGINE_EXPORT DaliMacro defaultRecord();

// The record held in words[0..3] (P1 to P4.lo); all fourteen bytes.
LX_ENGINE_EXPORT DaliMacro fromWords(const qint32 *words);
// Writes the record's fourteen bytes into words[0..3], leaving P4.hi.
LX_ENGINE_EXPORT void toWords(const DaliMacro &record, qint32 *words);

LX_ENGINE_EXPORT void write(OutStream &stream, const qint32 *words);
// Throws the stream's std::runtime_error on short or damaged input (a wrong
// element tag included).
LX_ENGINE_EXPORT void read(InStream &stream, qint32 *words);

} // namespace TriggerDaliTarget
