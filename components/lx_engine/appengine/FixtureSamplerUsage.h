#pragma once

// Usage record of kind 38 (object 38 of array 37): the one group or space that uses each fixture
// sampler. Part of the where-used index of the open project; it is never saved (load and save do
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

#include <map>
#include <memory>
#include <utility>

class LX_ENGINE_EXPORT FixtureSamplerUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 38;

    FixtureSamplerUsage() = default;
    ~FixtureSamplerUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Fixture sampler -> (array id 5 or 45, object number) of its user.
    std::map<qint32, std::pair<qint32, qint32>> samplerUsers;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const FixtureSamplerUsage &a, const FixtureSamplerUsage &b);
};
