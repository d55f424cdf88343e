#pragma once

// Usage record of kind 5 (object 5 of array 37): the pixtures of each pixture container: user-
// number pools and number indexes. Part of the where-used index of the open project; it is never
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

#include <map>
#include <memory>

class LX_ENGINE_EXPORT PixtureUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 5;
    // Pixture numbers 1 to 512,000 of a container entered by registration.
    static constexpr quint32 kContainerPoolCapacity = 512001;

    PixtureUsage() = default;
    ~PixtureUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Container -> pool of its pixture numbers: kContainerPoolCapacity when the container is
    // entered, kNumberPoolCapacity when made on demand first.
    UsageTracker::NumberPoolsByOwner pixtureNumbersByContainer;
    // Container (-1 for a packed key whose container byte is 255) -> pixture index (-1 when the
    // packed index is all ones) <-> pixture number.
    std::map<qint32, UsageTracker::TwoWayNumberIndex> pixtureNumberIndexes;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const PixtureUsage &a, const PixtureUsage &b);
};
