#pragma once

// The project-wide pools of the numbers under which IO modules' triggers,
// conditions and actions are known (array 0, object 14): per kind (the
// array id 16, 17 or 18) a bit set in which bit n set means number n is
// free.
//
// Stand-in: holds the free-number pools only; the project model of devices
// completes it with the owners of taken numbers and allocation. Its stored
// form (the pools alone) is provisional until then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/util/BitVector.h"

#include <map>

class LX_ENGINE_EXPORT IoMTypeTracker : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 284;
    static constexpr Archive::ArrayId kArrayId = 0;
    static constexpr quint32 kTriggerKind = 16;
    static constexpr quint32 kConditionKind = 17;
    static constexpr quint32 kActionKind = 18;
    // Loading refuses more pools than this; a project has three.
    static constexpr quint32 kMaxPools = 256;

    // Gives each of the three kinds a pool of that many numbers, all free; a
    // kind that already has a pool keeps it unchanged.
    void createPools(quint32 triggerCount, quint32 conditionCount, quint32 actionCount);
    // The pool of `kind`; null when it has none. Valid until the next change.
    const BitVector *freeNumbers(quint32 kind) const;

    // Replaces the pools. Throws std::runtime_error "IoMTypeTracker pool count
    // out of range" for more than kMaxPools; stream errors pass on.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    void createPool(quint32 kind, quint32 count);

    std::map<quint32, BitVector> m_free;
};
