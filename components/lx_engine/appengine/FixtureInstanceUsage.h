#pragma once

// Usage record of kind 4 (object 4 of array 37): the fixture instances of each fixture and of each
// layout. Part of the where-used index of the open project; it is never saved (load and save do
// nothing) and is rebuilt each time the project is opened. Read it through UsageTracker::record,
// change it only on the copy UsageTracker::editRecord gives inside an edit transaction. Every
// member is a value that clone copies deeply; members hold object numbers and keys, never pointers
// into the project. A default-constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <cstddef>
#include <map>
#include <memory>

class LX_ENGINE_EXPORT FixtureInstanceUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 4;
    // Bits of a new set of instancesByLayout.
    static constexpr std::size_t kLayoutBitsetSize = 60000;

    FixtureInstanceUsage() = default;
    ~FixtureInstanceUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Fixture -> its instances.
    UsageTracker::ObjectsByOwner instancesByFixture;
    // Layout -> bitset (made with kLayoutBitsetSize bits) of the instances placed under it (the
    // layout of the topmost ancestor of the instance's space).
    std::map<qint32, UsageTracker::UsageBitset> instancesByLayout;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const FixtureInstanceUsage &a, const FixtureInstanceUsage &b);
};
