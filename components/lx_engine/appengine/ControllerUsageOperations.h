#pragma once

// The controller part of the usage tracker (ControllerUsage, kind 1): the
// rebuild from the project's controllers, the updates the controller
// commands make, and the queries on user numbers, serial numbers, touch
// interfaces, video layouts, proxies and used output channels.
//
// Updates edit the record's writable copy in the calling thread's edit
// transaction on the current database and need one (archive_exception 14
// otherwise, not caught here). Queries read the calling thread's view
// (pending edits first) unless stated, report absence with -1, false or an
// empty set, and let database errors pass. Numbers and sets handed out by
// reference come in a UsageHandle that keeps the record alive.
//
// Thread: updates on the thread that edits the project (the GUI thread);
// queries on any thread. usedChannelCount stores its result only on the GUI
// thread, outside an edit transaction and outside change delivery;
// elsewhere it only computes.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageHandle.h"
#include "components/lx_engine/appengine/UsageTypes.h"

#include <QtCore/QString>

#include <functional>

class Controller;

namespace UsageTracker {

// ---- Queries ----

// The controller with user number `number`; -1 when none.
LX_ENGINE_EXPORT qint32 controllerByUserNumber(quint32 number);
// The user number of `controller`; -1 when it has none in the index.
LX_ENGINE_EXPORT qint64 controllerUserNumber(qint32 controller);
// The serial lookup of controllers is findControllerBySerial (UsageLookups.h).

// Output channels in use on `controller`: the cached count while it is
// fresh, else a new count. 0 for -1 and for a controller that does not exist
// in the calling thread's view (no cache entry is made then). The count is
// stored (fresh) only when called on the GUI thread with no edit transaction
// open and not while the database delivers its changes; a failure to store
// is written to the debug output and the count is still returned.
LX_ENGINE_EXPORT qint32 usedChannelCount(qint32 controller);

// Counts the output channels in use on a controller (object number); the
// cache's source. Installed by the application; the default counts the
// channels of the patch records of the controller's universes, skipping
// kinds 32, 512 and 1024. Pass an empty function to restore the default.
using UsedChannelCalculator = std::function<qint32(qint32 controller)>;
LX_ENGINE_EXPORT void setUsedChannelCalculator(UsedChannelCalculator calculator);

// The controllers that show interface configuration `configuration`; the
// shared empty set when it has no entry.
LX_ENGINE_EXPORT UsageHandle<ObjectNumberSet> interfaceConfigurationControllers(qint32 configuration);
LX_ENGINE_EXPORT bool isControllerOfInterfaceConfiguration(qint32 configuration, qint32 controller);

// The controller that owns video layout `layout`; -1 when none.
LX_ENGINE_EXPORT qint32 controllerOfLayout(qint32 layout);
LX_ENGINE_EXPORT bool isControllerLayout(qint32 layout);

// The set of proxy controllers, committed state.
LX_ENGINE_EXPORT UsageHandle<UsageBitset> proxyControllers();
// The type-1 controller whose proxy is `proxy`; -1 when none. Reads the
// calling thread's view when `inContext`, the committed record otherwise.
LX_ENGINE_EXPORT qint32 proxiedController(qint32 proxy, bool inContext);

// ---- Updates ----

// Fills the record from every controller of the project (committed view):
// user numbers, bus pools, number index, serials, proxies, touch interfaces,
// video layouts, DALI interfaces and the controllers' GUI-feature counts.
// Called once, inside the activation transaction, on the records as made
// fresh. Numbers that are taken twice or out of range are written to the
// debug output and skipped.
LX_ENGINE_EXPORT void rebuildControllerUsage();

// Makes the controller's bus pool (an existing one stays) and takes its
// existing pass-through buses' numbers in it.
LX_ENGINE_EXPORT void addControllerBusPool(const Controller &controller);
// Frees, in the controller's bus pool, the number of each of its existing
// pass-through buses; nothing without a pool.
LX_ENGINE_EXPORT void releasePassThroughBusNumbers(const Controller &controller);

// (controller, number) into the number index; ignored when either side is
// already there, or for controller -1.
LX_ENGINE_EXPORT void addControllerNumber(quint32 number, qint32 controller);
LX_ENGINE_EXPORT void removeControllerNumber(qint32 controller);

// (type, serial) -> (controller, replication), insert if absent; an empty
// serial changes nothing.
LX_ENGINE_EXPORT void addControllerSerial(qint32 controller, qint32 replication, quint8 type, const QString &serial);
// Erases the controller's entries of `replication`, or of all with -1.
LX_ENGINE_EXPORT void removeControllerSerials(qint32 controller, qint32 replication);

// Adds the controller to (making the key) or removes it from (keeping the
// key) the configuration's set.
LX_ENGINE_EXPORT void setInterfaceConfigurationController(qint32 configuration, qint32 controller, bool add);

// Sets (inserting or overwriting) and erases a video layout's owner.
LX_ENGINE_EXPORT void setLayoutOwner(qint32 layout, qint32 controller);
LX_ENGINE_EXPORT void removeLayoutOwner(qint32 layout);

// (controller, proxy) into the proxy index (ignored when either side is
// there), the proxy's bit (refused and logged at or beyond the set's 40
// bits) and one user of GUI feature 22. The removal undoes it when the
// controller has a pair; otherwise nothing.
LX_ENGINE_EXPORT void addProxyController(qint32 controller, qint32 proxy);
LX_ENGINE_EXPORT void removeProxyController(qint32 controller);

// Marks the cached count of the controller (of each set bit) stale; no
// entry is made.
LX_ENGINE_EXPORT void invalidateUsedChannelCount(qint32 controller);
LX_ENGINE_EXPORT void invalidateUsedChannelCounts(const UsageBitset &controllers);

} // namespace UsageTracker
