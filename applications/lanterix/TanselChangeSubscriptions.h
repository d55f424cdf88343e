#pragma once

// The design program's change subscriptions: the 73 arrays and section
// objects whose committed changes the document frame passes on while a
// project is open, each forwarding its change record to the application
// engine's change operation for that array or object. Object subscriptions
// come first (sections 0 "misc", 35 "user_interface_state" and 37
// "usage_tracker"), then the arrays, in a fixed order.
//
// Thread: the callbacks run on the committing thread. The engine's
// receivers are GUI objects, so a callback on the GUI thread calls the
// engine at once, inside the commit, and a callback on any other thread
// queues a copy of its change record (which shares the committed objects)
// to the GUI thread, where the engine is told after the commit returned, in
// commit order.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/app/TransponderSubscription.h"

#include <functional>
#include <vector>

class QObject;
class TanselAppEngine;

namespace TanselChangeSubscriptions {

// Asked at each delivery, on the GUI thread; null skips the delivery.
using EngineAccess = std::function<TanselAppEngine *()>;

// The subscriptions, in registration order. `guiContext` (not null) lives on the GUI
// thread and outlives every commit of a watched database (the application
// object); a queued delivery whose context was deleted is dropped.
[[nodiscard]] LANTERIX_EXPORT std::vector<TransponderSubscription> build(QObject *guiContext, EngineAccess engine);

} // namespace TanselChangeSubscriptions
