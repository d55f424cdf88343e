#pragma once

// The project-wide allocator of the numbers under which IO modules'
// triggers, conditions and actions are known (type code 284, array 0, object
// 14). Per kind (the array id 16, 17 or 18) a pool of numbers, a bit set in
// which bit n set means number n is free, and for every number taken the
// object number of the IoModule that holds it. A new project has pools of
// 32768 numbers for each of the three kinds.
//
// Stored form, in order: owners "map" (8) of element 331 to owner quint32;
// before version 122 a "map" of QUuid to quint32 that is read and dropped;
// pools "map" of kind quint32 to the pool's bit vector (element 24).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/IoMTypeKey.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/util/BitVector.h"

#include <map>

class IoModule;

class LX_ENGINE_EXPORT IoMTypeTracker : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 284;
    static constexpr Archive::ArrayId kArrayId = 0;
    static constexpr quint32 kTriggerKind = IoMTypeKey::kTriggerKind;
    static constexpr quint32 kConditionKind = IoMTypeKey::kConditionKind;
    static constexpr quint32 kActionKind = IoMTypeKey::kActionKind;
    // Loading refuses more pools than this; a project has three.
    static constexpr quint32 kMaxPools = 256;
    // The most numbers a pool can hold: numbers are 16-bit and
    // IoMTypeKey::kNoNumber is never one. Loading refuses larger pools.
    static constexpr quint32 kMaxPoolSize = IoMTypeKey::kNoNumber;
    // Loading refuses more owners than every pool could hold.
    static constexpr quint32 kMaxOwners = kMaxPools * kMaxPoolSize;

    // Gives each of the three kinds a pool of that many numbers (at most
    // kMaxPoolSize), all free; a kind that already has a pool keeps it
    // unchanged.
    void createPools(quint32 triggerCount, quint32 conditionCount, quint32 actionCount);
    // The pool of `kind`; null when it has none. Valid until the next change.
    const BitVector *freeNumbers(quint32 kind) const;

    // Takes the lowest free number of `kind` for the IoModule `owner`;
    // IoMTypeKey::kNoNumber, with nothing changed, when the kind has no pool
    // or no free number.
    quint16 allocate(quint32 kind, qint32 owner);
    // The IoModule holding `key`; -1 when the number is not taken.
    qint32 ownerOf(const IoMTypeKey &key) const;
    const std::map<IoMTypeKey, qint32> &owners() const { return m_owners; }

    // Records every number of `module` (object number `moduleNumber`) as
    // taken by it. A kind without a pool gets one, and a pool too small for
    // a number grows to hold it (the numbers added are free). Returns false
    // when a key has the number kNoNumber, which is skipped.
    bool claimNumbers(qint32 moduleNumber, const IoModule &module);
    // Frees every number of `module` that `moduleNumber` holds; numbers
    // another module holds stay taken.
    void releaseNumbers(qint32 moduleNumber, const IoModule &module);

    // Replaces both maps. Throws std::runtime_error "IoMTypeTracker owner
    // count out of range", "IoMTypeTracker pool count out of range" or
    // "IoMTypeTracker pool size out of range" for more than kMaxOwners,
    // kMaxPools or kMaxPoolSize; stream errors pass on.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    void createPool(quint32 kind, quint32 count);

    std::map<IoMTypeKey, qint32> m_owners;
    std::map<quint32, BitVector> m_free;
};
