#pragma once

// Load migration of the KiNET power supplies of older projects: supplies
// without a user number get one (before format version 34), and the model
// index that supplies stored before version 100 becomes the model's name,
// port count, protocol version and chromasic flag.
//
// Thread: the GUI thread, inside the open load transaction of `databaseId`;
// changes go through that transaction only and are never committed here.
// Database errors pass on to the caller.

#include "applications/common/CommonGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/qglobal.h>

class KinetPowerSupplyLibrary;
class LegacyStreamedData;

// Reads `legacy.kinetPowerSupplyModels` (supply number -> model index);
// model names are looked up in `catalogue` and left as they are when it has
// no matching row. Never reports anything.
QUELBY_COMMON_EXPORT void fixupKinetPowerSupplies(const KinetPowerSupplyLibrary &catalogue, quint16 storedVersion,
                                                  Archive::DatabaseId databaseId, const LegacyStreamedData &legacy);
