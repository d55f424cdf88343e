#pragma once

// The schedule part of the tag kinds scheduled by a list of entries. A plain
// second base of those tags, which store the list as an element "vector" (6)
// holding a count and that many int32.
//
// Thread: that of the tag that holds it.

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/StreamCodes.h"

#include <QtCore/QList>

class ComplexAutoScheduledObject
{
public:
    const QList<qint32> &scheduleEntries() const { return m_scheduleEntries; }
    void setScheduleEntries(const QList<qint32> &entries) { m_scheduleEntries = entries; }

protected:
    // Throws when the stored count exceeds Archive::kMaxStoredCount or the
    // stream ends early.
    void loadScheduleEntries(InStream &stream)
    {
        Archive::Internal::readSequence(stream, StreamCode::Vector, m_scheduleEntries);
    }
    void saveScheduleEntries(OutStream &stream) const
    {
        Archive::Internal::writeSequence(stream, StreamCode::Vector, m_scheduleEntries);
    }

private:
    QList<qint32> m_scheduleEntries;
};
