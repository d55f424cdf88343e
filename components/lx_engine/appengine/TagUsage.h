#pragma once

// Usage record of kind 30 (object 30 of array 37): the tag sets and tags: user numbers, types,
// membership, tagged objects and weekday tags. Part of the where-used index of the open project; it
// is never saved (load and save do nothing) and is rebuilt each time the project is opened. Read it
// through UsageTracker::record, change it only on the copy UsageTracker::editRecord gives inside an
// edit transaction. Every member is a value that clone copies deeply; members hold object numbers
// and keys, never pointers into the project. A default-constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <array>
#include <map>
#include <memory>

class LX_ENGINE_EXPORT TagUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 30;

    TagUsage() = default;
    ~TagUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // User numbers of the tag sets (array 46).
    NumberPool tagSetNumbers{UsageTracker::kNumberPoolCapacity};
    // Tag set -> pool (kNumberPoolCapacity) of its tags' user numbers.
    UsageTracker::NumberPoolsByOwner tagNumbersByTagSet;
    // Tag-set type code (255: a plain tag set) -> count of tag sets of the type.
    std::map<quint8, qint32> tagSetTypeCounts;
    // Tag -> its tag set.
    std::map<qint32, qint32> tagSetOfTag;
    // Tag -> array id -> bitset of the tagged objects.
    std::map<qint32, std::map<Archive::ArrayId, UsageTracker::UsageBitset>> taggedObjects;
    // Tag -> bitset (entered empty for every tag).
    std::map<qint32, UsageTracker::UsageBitset> tagBitsetsA;
    // Weekday 0 to 6 -> the days-of-week tag that claims it, -1 none.
    std::array<qint32, 7> weekdayTags{-1, -1, -1, -1, -1, -1, -1};
    // Tag -> bitset (entered empty for every tag).
    std::map<qint32, UsageTracker::UsageBitset> tagBitsetsB;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const TagUsage &a, const TagUsage &b);
};
