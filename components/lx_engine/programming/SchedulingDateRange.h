#pragma once

// A range of dates of a recurring scheduling event, first to last. The
// system only keeps the ranges of an event; it gives them no meaning.
//
// Stored inside the owner's element kRecordTag: QDate first, QDate last.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QDate>

class InStream;
class OutStream;

namespace Scheduling {

class LX_ENGINE_EXPORT DateRange
{
public:
    static constexpr int kRecordTag = 518;

    DateRange() = default;
    DateRange(const QDate &first, const QDate &last) : m_first(first), m_last(last) {}

    const QDate &first() const { return m_first; }
    const QDate &last() const { return m_last; }

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const DateRange &, const DateRange &) = default;

    // Ranges order by first, then by last.
    friend bool operator<(const DateRange &a, const DateRange &b)
    {
        return a.m_first != b.m_first ? a.m_first < b.m_first : a.m_last < b.m_last;
    }

private:
    QDate m_first;
    QDate m_last;
};

} // namespace Scheduling
