#include "components/lx_engine/programming/TestSchedule.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{TestSchedule::kRecordTag, "TestSchedule"};
} // namespace

void TestSchedule::load(InStream &stream)
{
    QTime time;
    Scheduling::RecurrenceRule rule;
    stream >> time;
    stream.beginElement(Scheduling::RecurrenceRule::kRecordTag);
    rule.load(stream);
    stream.endElement(Scheduling::RecurrenceRule::kRecordTag);
    if (stream.version() < kYearlyByDateVersion && rule.type() == Scheduling::RecurrenceType::Yearly)
        rule.setType(Scheduling::RecurrenceType::YearlyByDate);
    m_timeOfDay = time.isValid() ? time : QTime(0, 0);
    m_rule = rule;
}

void TestSchedule::save(OutStream &stream) const
{
    stream << m_timeOfDay;
    stream.beginElement(Scheduling::RecurrenceRule::kRecordTag, true);
    m_rule.save(stream);
    stream.endElement(Scheduling::RecurrenceRule::kRecordTag);
}
