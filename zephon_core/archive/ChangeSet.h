#pragma once

// The changes of one array, ascending by object id, at most one per id: what
// a commit delivers for each changed array, and what receivers accumulate
// between frames.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArrayObjectChange.h"

#include <set>

namespace Archive {

using ChangeSet = std::set<ArrayObjectChange, ArrayObjectChange::ById>;

// Folds the later set `incoming` into the earlier `accumulated`, so that the
// result reads as one change per object from the first old state to the last
// new one: an id in both keeps the accumulated old and takes the incoming
// new object, and disappears when neither holds an object (added and removed
// again within the span); an id only in `incoming` is taken when either of
// its pointers holds an object. Any thread; no shared state.
ZEPHON_CORE_EXPORT void mergeChangeSets(ChangeSet &accumulated, const ChangeSet &incoming);

} // namespace Archive
