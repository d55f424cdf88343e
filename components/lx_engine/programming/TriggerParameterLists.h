#pragma once

// The stored form of the two lists of a trigger parameter record, the byte
// list and its wildcard list, which the record's owners (trigger conditions,
// actions and triggers, inside their byte string) write in this order:
//
//   "vector" element (6) {count quint32, each byte quint8}
//   "vector" element (6) {count quint32, each wildcard in element 168}
//
// Loading replaces both lists. A stored count above Archive::kMaxStoredCount
// fails the load as a damaged file; the lists grow with the entries actually
// read, never with the stored count alone.
//
// Thread: that of the stream; no state.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/TriggerWildcard.h"

#include <QtCore/QByteArray>

#include <vector>

class InStream;
class OutStream;

namespace TriggerParameterLists {

LX_ENGINE_EXPORT void write(OutStream &stream, const QByteArray &bytes, const std::vector<TriggerWildcard> &wildcards);

// Throws std::runtime_error on short or damaged input; the lists may then
// hold part of the stored content.
LX_ENGINE_EXPORT void read(InStream &stream, QByteArray &bytes, std::vector<TriggerWildcard> &wildcards);

} // namespace TriggerParameterLists
