#pragma once

// Usage record of kind 3 (object 3 of array 37): the fixtures: user numbers both ways and RDM UIDs.
// Part of the where-used index of the open project; it is never saved (load and save do nothing)
// and is rebuilt each time the project is opened. Read it through UsageTracker::record, change it
// only on the copy UsageTracker::editRecord gives inside an edit transaction. Every member is a
// value that clone copies deeply; members hold object numbers and keys, never pointers into the
// project. A default-constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>
#include <memory>

class LX_ENGINE_EXPORT FixtureUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 3;

    FixtureUsage() = default;
    ~FixtureUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // User numbers of the fixtures (array 2).
    NumberPool fixtureNumbers{UsageTracker::kNumberPoolCapacity};
    // Fixture object number <-> user number.
    UsageTracker::TwoWayNumberIndex fixtureNumberIndex;
    // Each RDM UID a fixture lists -> that fixture.
    std::map<quint64, qint32> rdmUidIndex;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const FixtureUsage &a, const FixtureUsage &b);
};
