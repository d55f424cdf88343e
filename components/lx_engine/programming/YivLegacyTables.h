#pragma once

// Readers and writers of the keyed tables that the legacy password store and
// the legacy project root nest in their stored forms. The owners call them
// with their own stream version rules; the tables themselves have one form.
//
//   credentials (current form): element "map" (8): count, then per entry the
//       element NodeKey (380) holding the controller key and the element 511
//       holding user name and password
//   credentials (legacy form): element "map" (8): count, then per entry the
//       element NodeKey (380) and one QString, the password
//   pair sets: element "map" (8): count, then per entry int32 key and an
//       element "set" (9) holding a count and that many int32 pairs, bare
//
// Every reader clears its table first; an entry whose key is already present
// is read over the earlier one. Counts above Archive::kMaxStoredCount fail
// the read, and a stream that ends early fails on the entry it cuts; the
// errors are the stream's std::runtime_error texts. After a failure the table
// holds the entries read so far.
//
// Thread: that of the stream; no state.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/YivCredentialsKey.h"
#include "components/lx_engine/programming/YivPasswordEntry.h"

#include <QtCore/QString>

#include <map>
#include <set>
#include <utility>

class InStream;
class OutStream;

namespace Yiv {

using CredentialsTable = std::map<CredentialsKey, PasswordEntry>;
// The password of each controller, as streams before the current form keep it.
using LegacyCredentialsTable = std::map<CredentialsKey, QString>;
using PairSets = std::map<qint32, std::set<std::pair<qint32, qint32>>>;

LX_ENGINE_EXPORT void readCredentials(InStream &stream, CredentialsTable &table);
// The current form, in key order; the key texts are not stored.
LX_ENGINE_EXPORT void writeCredentials(OutStream &stream, const CredentialsTable &table);
LX_ENGINE_EXPORT void readLegacyCredentials(InStream &stream, LegacyCredentialsTable &table);
// Adds, in key order, each legacy entry as the credentials {"admin", its
// password}; a key that `table` already holds keeps its entry.
LX_ENGINE_EXPORT void convertLegacyCredentials(const LegacyCredentialsTable &legacyTable, CredentialsTable &table);

LX_ENGINE_EXPORT void readPairSets(InStream &stream, PairSets &table);
// In key order, the pairs of each set in set order.
LX_ENGINE_EXPORT void writePairSets(OutStream &stream, const PairSets &table);

} // namespace Yiv
