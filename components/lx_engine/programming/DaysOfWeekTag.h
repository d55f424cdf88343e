#pragma once

// A tag scheduled on days of the week: seven day bits in bits 0 to 6.
//
// Stored form: the Tag fields; element "bitset" (19) holding one int8 whose
// bits 0 to 6 are the day bits (loading leaves bit 7 of the held value as it
// was; saving writes the day bits only); int32 autoScheduleValue from version
// 363.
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
    static constexpr quint8 kDayBits = 0x7F;
    // nextDay's answer when no later day is set.
    static constexpr int kNoNextDay = 7;

    // Seven day bits in bits 0 to 6.
    quint8 days() const { return m_days; }
    // Kept whole in memory; only bits 0 to 6 are stored.
    void setDays(quint8 days) { m_days = days; }

    // The index (0 to 6) of the first set day bit above `day`, or kNoNextDay
    // when there is none. Any `day` is accepted: below 0 searches from day 0,
    // 6 or above answers kNoNextDay.
    int nextDay(int day) const;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    quint8 m_days = 0;
};
