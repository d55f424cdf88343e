#pragma once

// A tag scheduled on a date in the year.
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

class LX_ENGINE_EXPORT AnnualEventTag : public Tag, public AutoScheduledObject
{
public:
    static constexpr int kTypeCode = 507;

    quint8 dateFieldA() const { return m_dateFieldA; }
    quint8 dateFieldB() const { return m_dateFieldB; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    quint8 m_dateFieldA = 0;
    quint8 m_dateFieldB = 0;
};
