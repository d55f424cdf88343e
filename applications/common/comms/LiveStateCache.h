#pragma once

// The live state that controllers report of the project's timecode buses
// (100 to 111) and audio buses (200 to 203): per timecode bus a state byte
// (1 while running), per audio bus an active flag. One cache exists while a
// project is open: createLiveStateCache makes it, deleteLiveStateCache ends it.
//
// Stand-in: nothing fills the tables yet (the controllers' messages are not
// received); the controller communications complete it.
//
// Thread: GUI.

#include "applications/common/CommonGlobal.h"

#include <QtCore/qglobal.h>

#include <map>

struct QUELBY_COMMON_EXPORT LiveStateCache
{
    // By bus number.
    std::map<quint32, quint8> timecodeStates;
    std::map<quint32, bool> audioActive;
};

// Creates the cache when there is none.
QUELBY_COMMON_EXPORT void createLiveStateCache();
// Deletes it; nothing when there is none.
QUELBY_COMMON_EXPORT void deleteLiveStateCache();
// The cache, or null.
QUELBY_COMMON_EXPORT LiveStateCache *liveStateCache();
