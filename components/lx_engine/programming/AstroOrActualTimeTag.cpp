#include "components/lx_engine/programming/AstroOrActualTimeTag.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{AstroOrActualTimeTag::kTypeCode, "AstroOrActualTimeTag",
                                               &Archive::factoryOf<AstroOrActualTimeTag>};
} // namespace

void AstroOrActualTimeTag::load(InStream &stream)
{
    Tag::load(stream);
    qint8 event = 0;
    stream >> event;
    m_event = quint8(event);
    if (m_event == kFixedTime) {
        qint8 hour = 0;
        qint8 minute = 0;
        stream >> hour >> minute;
        setFixedTime(quint8(hour), quint8(minute));
    } else {
        quint16 offset = 0;
        stream >> offset;
        setOffsetMinutes(qint16(offset));
    }
    loadAutoScheduleValue(stream);
}

void AstroOrActualTimeTag::save(OutStream &stream) const
{
    Tag::save(stream);
    stream << qint8(m_event);
    if (m_event == kFixedTime)
        stream << qint8(hour()) << qint8(minute());
    else
        stream << quint16(offsetMinutes());
    saveAutoScheduleValue(stream);
}

int AstroOrActualTimeTag::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> AstroOrActualTimeTag::clone() const
{
    auto copy = std::make_unique<AstroOrActualTimeTag>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
