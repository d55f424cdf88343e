#include "components/lx_engine/programming/DaysOfWeekTag.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>

namespace {
const Archive::TypeRegistration s_registration{DaysOfWeekTag::kTypeCode, "DaysOfWeekTag",
                                               &Archive::factoryOf<DaysOfWeekTag>};
} // namespace

int DaysOfWeekTag::nextDay(int day) const
{
    for (int index = std::max(day + 1, 0); index < kNoNextDay; ++index) {
        if (m_days & (1u << index))
            return index;
    }
    return kNoNextDay;
}

void DaysOfWeekTag::load(InStream &stream)
{
    Tag::load(stream);
    stream.beginElement(StreamCode::Bitset);
    qint8 stored = 0;
    stream >> stored;
    stream.endElement(StreamCode::Bitset);
    m_days = quint8((m_days & ~kDayBits) | (quint8(stored) & kDayBits));
    loadAutoScheduleValue(stream);
}

void DaysOfWeekTag::save(OutStream &stream) const
{
    Tag::save(stream);
    stream.beginElement(StreamCode::Bitset, true);
    stream << qint8(m_days & kDayBits);
    stream.endElement(StreamCode::Bitset);
    saveAutoScheduleValue(stream);
}

int DaysOfWeekTag::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DaysOfWeekTag::clone() const
{
    auto copy = std::make_unique<DaysOfWeekTag>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
