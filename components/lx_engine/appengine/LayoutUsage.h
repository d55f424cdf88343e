#pragma once

// Usage record of kind 15 (object 15 of array 37): the layouts: their next user number and the
// owner of each background element. Part of the where-used index of the open project; it is never
// saved (load and save do nothing) and is rebuilt each time the project is opened. Read it through
// UsageTracker::record, change it only on the copy UsageTracker::editRecord gives inside an edit
// transaction. Every member is a value that clone copies deeply; members hold object numbers and
// keys, never pointers into the project. A default-constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/archive/ObjectRef.h"

#include <map>
#include <memory>

class LX_ENGINE_EXPORT LayoutUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 15;

    LayoutUsage() = default;
    ~LayoutUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // One more than the highest user number in use.
    qint32 nextLayoutNumber = 1;
    // Background element (array 51) -> the object whose background it is: (0, 0, 0) the project
    // properties, (0, 23, layout) a layout; the first owner entered stays.
    std::map<qint32, Archive::ObjectRef> layoutUsers;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const LayoutUsage &a, const LayoutUsage &b);
};
