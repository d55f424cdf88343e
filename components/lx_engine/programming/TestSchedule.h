#pragma once

// When the project's RDM tests run: a time of day and a recurrence rule.
//
// Placeholder: constructs with its factory defaults (00:00:00.000 and a
// default rule); the project-settings and view-state model completes it.
// Until then its stored form is refused (load and save throw, see
// UnbuiltStoredForm.h).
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

    const QTime &timeOfDay() const { return m_timeOfDay; }
    const Scheduling::RecurrenceRule &rule() const { return m_rule; }

    // The fields inside the owner's element; both refuse until the record
    // is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const TestSchedule &, const TestSchedule &) = default;

private:
    QTime m_timeOfDay{0, 0};
    Scheduling::RecurrenceRule m_rule;
};
