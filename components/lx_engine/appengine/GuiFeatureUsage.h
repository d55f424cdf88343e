#pragma once

// Usage record of kind 10 (object 10 of array 37): how many project objects make each optional GUI
// feature available or use it. Part of the where-used index of the open project; it is never saved
// (load and save do nothing) and is rebuilt each time the project is opened. Read it through
// UsageTracker::record, change it only on the copy UsageTracker::editRecord gives inside an edit
// transaction. Every member is a value that clone copies deeply; members hold object numbers and
// keys, never pointers into the project. A default-constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/ReferenceCounts.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <memory>

class LX_ENGINE_EXPORT GuiFeatureUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 10;

    GuiFeatureUsage() = default;
    ~GuiFeatureUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // GUI feature (0 to 51, and the pseudo-features 53 and 54) -> objects that make it available
    // while its state is automatic.
    UsageTracker::ReferenceCounts<qint32> featureEnablers;
    // GUI feature (0 to 51) -> objects that use it; a used feature is always available.
    UsageTracker::ReferenceCounts<qint32> featureUsers;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const GuiFeatureUsage &a, const GuiFeatureUsage &b);
};
