#pragma once

// Live output of the playback engine: the record helpers shared by every
// producer of live-output records, and the listener that receives the
// engine's frames while Output Live is on.
//
// Stand-in: the engine itself does not exist yet, so nothing posts frames to
// the listener; the KiNET address fields taken from the power supply (the
// two bytes at 66 and its IPv4 address) are not written.
//
// Thread: the record helpers on any thread (addressRecord reads the database
// on the calling thread); setListener and listener on any thread (atomic).

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/playback/LiveOutputRecord.h"
#include "zephon_core/archive/ArchiveIds.h"

class QObject;

namespace OutputLive {

// Stores `kind` big-endian, sets every mask byte to 0xFF (`fullMask`) or 0
// and zeroes the kind's data area; the address fields are left alone.
LX_ENGINE_EXPORT void initialiseRecord(LiveOutputRecord &record, quint16 kind, bool fullMask);

// Writes the address fields of universe `universeId` (array 30) for chunk
// `chunk`: kinds 1, 2, 4 and 16 the universe number at 66; 128 and 256 the
// device number at 66, the port at 68 and the chunk at 70; 64 the device
// number at 66; 8 (KiNET) the port at 68 and the power supply's object
// number at 69. A missing universe leaves the record unchanged and returns
// false. Database errors pass on.
LX_ENGINE_EXPORT bool addressRecord(LiveOutputRecord &record, Archive::ObjectId universeId, int chunk,
                                    Archive::DatabaseId databaseId = Archive::kCurrentDatabase);

// Replaces the object that receives the engine's live-output events
// (nullptr: none, and the engine then posts no live output). Not owned; the
// caller unregisters it before it is destroyed.
LX_ENGINE_EXPORT void setListener(QObject *listener);
LX_ENGINE_EXPORT QObject *listener();

} // namespace OutputLive
