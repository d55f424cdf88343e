#pragma once

// How a recurring scheduling series stops: at a date (UntilDate), after a
// count of occurrences (Count), or never (the default). The date and the
// count, which a union would share, are held side by side; the accessors
// answer only the payload of the current kind.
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
    // Nothing when `kind` is the current kind; otherwise the kind changes and
    // a Count end starts with count -1, an UntilDate end with an invalid
    // date. A Never end leaves the payload as it was.
    void setKind(RecurrenceEndKind kind)
    {
        if (kind == m_kind)
            return;
        m_kind = kind;
        if (kind == RecurrenceEndKind::Count)
            m_count = -1;
        else if (kind == RecurrenceEndKind::UntilDate)
            m_untilDate = QDate();
    }

    // The date of an UntilDate end; invalid for any other kind.
    QDate untilDate() const { return m_kind == RecurrenceEndKind::UntilDate ? m_untilDate : QDate(); }
    // The kind becomes UntilDate.
    void setUntilDate(const QDate &date)
    {
        m_kind = RecurrenceEndKind::UntilDate;
        m_untilDate = date;
    }

    // The count of a Count end (-1 while unset); -1 for any other kind.
    qint32 count() const { return m_kind == RecurrenceEndKind::Count ? m_count : -1; }
    // The kind becomes Count.
    void setCount(qint32 count)
    {
        m_kind = RecurrenceEndKind::Count;
        m_count = count;
    }

    friend bool operator==(const RecurrenceEnd &, const RecurrenceEnd &) = default;

private:
    RecurrenceEndKind m_kind = RecurrenceEndKind::Never;
    QDate m_untilDate;
    qint32 m_count = -1;
};

} // namespace Scheduling
