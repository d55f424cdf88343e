#pragma once

// Usage record of kind 8 (object 8 of array 37): the project functions: free function numbers and
// the function standing for each library function. Part of the where-used index of the open
// project; it is never saved (load and save do nothing) and is rebuilt each time the project is
// opened. Read it through UsageTracker::record, change it only on the copy UsageTracker::editRecord
// gives inside an edit transaction. Every member is a value that clone copies deeply; members hold
// object numbers and keys, never pointers into the project. A default-constructed record is the
// fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageBitset.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <cstddef>
#include <map>
#include <memory>

class LX_ENGINE_EXPORT FunctionUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 8;
    // Function numbers 0 to 127; 0 to 31 are never free.
    static constexpr std::size_t kFunctionNumberCount = 128;

    FunctionUsage() = default;
    ~FunctionUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Bit n set: function number n is free. Fixed at kFunctionNumberCount bits, all clear (nothing
    // free) until the rebuild fills it.
    UsageTracker::UsageBitset freeFunctionNumbers{UsageTracker::makeBitset(kFunctionNumberCount)};
    // Fixture-library function id -> the project Function that stands for it.
    std::map<qint32, qint32> libraryFunctionMap;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const FunctionUsage &a, const FunctionUsage &b);
};
