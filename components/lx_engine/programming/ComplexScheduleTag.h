#pragma once

// A tag scheduled by a list of schedule entries.
//
// Stored form: the Tag fields; element "vector" (6) holding an int32 count
// and that many int32 scheduleEntries.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/ComplexAutoScheduledObject.h"
#include "components/lx_engine/programming/Tag.h"

#include <memory>

class LX_ENGINE_EXPORT ComplexScheduleTag : public Tag, public ComplexAutoScheduledObject
{
public:
    static constexpr int kTypeCode = 515;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};
