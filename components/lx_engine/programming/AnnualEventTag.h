#pragma once

// A tag scheduled on a date in the year.
//
// Stored form: the Tag fields; int8 dateFieldA; int8 dateFieldB (both held
// unsigned); int32 autoScheduleValue from version 363.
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

    // The two parts of the date in the year, as the controllers read them.
    quint8 dateFieldA() const { return m_dateFieldA; }
    void setDateFieldA(quint8 value) { m_dateFieldA = value; }
    quint8 dateFieldB() const { return m_dateFieldB; }
    void setDateFieldB(quint8 value) { m_dateFieldB = value; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    quint8 m_dateFieldA = 0;
    quint8 m_dateFieldB = 0;
};
