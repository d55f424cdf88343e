#pragma once

// A tag scheduled on days of the week.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/AutoScheduledObject.h"
#include "components/lx_engine/programming/Tag.h"

#include <memory>

class LX_ENGINE_EXPORT DaysOfWeekTag : public Tag, public AutoScheduledObject
{
public:
    static constexpr int kTypeCode = 505;

    // Seven day bits in bits 0 to 6.
    quint8 days() const { return m_days; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    quint8 m_days = 0;
};
