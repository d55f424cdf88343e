#pragma once

// Usage record of kind 9 (object 9 of array 37): the groups: user numbers, the fixture models
// dynamic groups select, and the users of groups. Part of the where-used index of the open project;
// it is never saved (load and save do nothing) and is rebuilt each time the project is opened. Read
// it through UsageTracker::record, change it only on the copy UsageTracker::editRecord gives inside
// an edit transaction. Every member is a value that clone copies deeply; members hold object
// numbers and keys, never pointers into the project. A default-constructed record is the fresh
// state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>
#include <memory>
#include <utility>

class LX_ENGINE_EXPORT GroupUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 9;

    GroupUsage() = default;
    ~GroupUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // User numbers of the groups (array 5).
    NumberPool groupNumbers{UsageTracker::kNumberPoolCapacity};
    // Library key a dynamic group's rule selects -> (group, type code of that model).
    std::map<qint32, std::pair<qint32, qint32>> groupModels;
    // Entries of groupModels whose type code is not 9.
    qint32 modelGroupCount = 0;
    // Entries of groupModels whose type code is 9.
    qint32 modelGroupCountOfType9 = 0;
    // Users of groups (groups within groups, trigger actions).
    UsageTracker::UsersMap users;
    // Library key -> every dynamic group whose rule selects it. groupModels
    // keeps one entry per key while this set is not empty, so removing one of
    // several groups of a model neither drops the key nor the counts.
    std::map<qint32, UsageTracker::ObjectNumberSet> groupsByModelKey;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const GroupUsage &a, const GroupUsage &b);
};
