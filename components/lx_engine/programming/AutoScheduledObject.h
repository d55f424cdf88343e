#pragma once

// The schedule part of the tag kinds that are scheduled automatically: one
// number that the system only keeps. A plain second base of those tags, which
// store it last, as an int32, from format version 363 on; older streams leave
// the default -1.
//
// Thread: that of the tag that holds it.

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"

#include <QtCore/qglobal.h>

class AutoScheduledObject
{
public:
    static constexpr quint16 kAutoScheduleValueSince = 363;

    qint32 autoScheduleValue() const { return m_autoScheduleValue; }
    void setAutoScheduleValue(qint32 value) { m_autoScheduleValue = value; }

protected:
    void loadAutoScheduleValue(InStream &stream)
    {
        if (stream.version() >= kAutoScheduleValueSince)
            stream >> m_autoScheduleValue;
    }
    void saveAutoScheduleValue(OutStream &stream) const { stream << m_autoScheduleValue; }

private:
    qint32 m_autoScheduleValue = -1;
};
