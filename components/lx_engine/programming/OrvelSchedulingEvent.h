#pragma once

// A scheduling event with one further number that the system only keeps
// (`auxValue2`, -1 by default). Its stored form is the event's with
// auxValue2 appended (int32, from version 378; older streams give 47).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/SchedulingEvent.h"

#include <memory>

namespace Orvel {

class LX_ENGINE_EXPORT SchedulingEvent : public Scheduling::Event
{
public:
    static constexpr int kTypeCode = 509;

    qint32 auxValue2() const { return m_auxValue2; }
    void setAuxValue2(qint32 value) { m_auxValue2 = value; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    qint32 m_auxValue2 = -1;
};

} // namespace Orvel
