#pragma once

// Which usage record holds the users map of an array: the one table that the
// updates (addUsage, removeUsage) and the queries (usersOf, hasUsers) share,
// so the two cannot drift apart.
//
// Thread: any; no state.

#include "components/lx_engine/appengine/DaliInterfaceUsage.h"
#include "components/lx_engine/appengine/FixtureModelUsage.h"
#include "components/lx_engine/appengine/GroupUsage.h"
#include "components/lx_engine/appengine/IoMInstanceUsage.h"
#include "components/lx_engine/appengine/IoModuleUsage.h"
#include "components/lx_engine/appengine/PlaybackGroupUsage.h"
#include "components/lx_engine/appengine/StaticSceneUsage.h"
#include "components/lx_engine/appengine/TimelineUsage.h"
#include "components/lx_engine/appengine/TriggerScriptUsage.h"
#include "components/lx_engine/appengine/TriggerUsage.h"

#include <type_traits>

namespace UsageTracker {

// Calls `use(std::type_identity<Record>())` with the record class that holds
// the users of array `usedArray` (5, 6, 12, 14, 16, 29, 34, 40, 41, 54) and
// returns its result; for any other array returns a value-initialised result
// without calling `use`.
template <class Use>
auto withUsersRecord(qint32 usedArray, Use &&use)
{
    switch (usedArray) {
    case 5:
        return use(std::type_identity<GroupUsage>());
    case 6:
        return use(std::type_identity<StaticSceneUsage>());
    case 12:
        return use(std::type_identity<DaliInterfaceUsage>());
    case 14:
        return use(std::type_identity<TimelineUsage>());
    case 16:
        return use(std::type_identity<TriggerUsage>());
    case 29:
        return use(std::type_identity<TriggerScriptUsage>());
    case 34:
        return use(std::type_identity<FixtureModelUsage>());
    case 40:
        return use(std::type_identity<IoModuleUsage>());
    case 41:
        return use(std::type_identity<IoMInstanceUsage>());
    case 54:
        return use(std::type_identity<PlaybackGroupUsage>());
    default:
        return decltype(use(std::type_identity<GroupUsage>()))();
    }
}

} // namespace UsageTracker
