#pragma once

// How a recurring scheduling series stops: at a date, after a count of
// occurrences, or never.
//
// Placeholder: constructs with its defaults; the programming-content model
// completes it (kind changes and the payload accessors by kind). The date
// and the count, which the completed value keeps as a union, are held here
// side by side.
//
// Thread: a plain value; that of its owner.

#include <QtCore/QDate>

namespace Scheduling {

enum class RecurrenceEndKind : quint8 {
    UntilDate = 0,
    Count = 1,
    Never = 2,
};

class RecurrenceEnd
{
public:
    RecurrenceEndKind kind() const { return m_kind; }
    // Used by an UntilDate end.
    const QDate &untilDate() const { return m_untilDate; }
    // Used by a Count end; -1 when unset.
    qint32 count() const { return m_count; }

    friend bool operator==(const RecurrenceEnd &, const RecurrenceEnd &) = default;

private:
    RecurrenceEndKind m_kind = RecurrenceEndKind::Never;
    QDate m_untilDate;
    qint32 m_count = -1;
};

} // namespace Scheduling
