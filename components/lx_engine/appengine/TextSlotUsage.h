#pragma once

// Usage record of kind 21 (object 21 of array 37): how many objects use each text slot, by name.
// Part of the where-used index of the open project; it is never saved (load and save do nothing)
// and is rebuilt each time the project is opened. Read it through UsageTracker::record, change it
// only on the copy UsageTracker::editRecord gives inside an edit transaction. Every member is a
// value that clone copies deeply; members hold object numbers and keys, never pointers into the
// project. A default-constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/ReferenceCounts.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <memory>

class LX_ENGINE_EXPORT TextSlotUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 21;

    TextSlotUsage() = default;
    ~TextSlotUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Text-slot name (ordered by text) -> count.
    UsageTracker::ReferenceCounts<QString> textSlotCounts;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const TextSlotUsage &a, const TextSlotUsage &b);
};
