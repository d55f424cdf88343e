#pragma once

// The schedule part of the tag kinds that are scheduled automatically: one
// number that the system only keeps. A plain second base of those tags.
//
// Placeholder: constructs with its default; the programming-content model
// completes it.
//
// Thread: that of the tag that holds it.

#include <QtCore/qglobal.h>

class AutoScheduledObject
{
public:
    qint32 autoScheduleValue() const { return m_autoScheduleValue; }

private:
    qint32 m_autoScheduleValue = -1;
};
