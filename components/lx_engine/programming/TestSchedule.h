#pragma once

// When the project's RDM tests run: a time of day and a recurrence rule
// (value code 653).
//
// Stored form, inside the owner's element 653: QTime time of day; element
// 652 holding the rule in its current form. An invalid stored time reads as
// 00:00:00.000; before version 685 a yearly rule (type 5) reads as a yearly
// rule by date (type 6, with its frequency and payload reset).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/SchedulingRecurrenceRule.h"

#include <QtCore/QTime>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT TestSchedule
{
public:
    static constexpr int kRecordTag = 653;

    // Below this version type 5 meant a yearly rule by date.
    static constexpr quint16 kYearlyByDateVersion = 685;

    TestSchedule() = default;
    TestSchedule(const QTime &timeOfDay, const Scheduling::RecurrenceRule &rule)
        : m_timeOfDay(timeOfDay), m_rule(rule) {}

    const QTime &timeOfDay() const { return m_timeOfDay; }
    void setTimeOfDay(const QTime &time) { m_timeOfDay = time; }
    const Scheduling::RecurrenceRule &rule() const { return m_rule; }
    void setRule(const Scheduling::RecurrenceRule &rule) { m_rule = rule; }

    // The fields inside the owner's element; load throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const TestSchedule &, const TestSchedule &) = default;

private:
    QTime m_timeOfDay{0, 0};
    Scheduling::RecurrenceRule m_rule;
};
