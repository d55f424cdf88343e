#pragma once

// The schedule part of the tag kinds scheduled by a list of entries. A plain
// second base of those tags.
//
// Placeholder: constructs with its default; the programming-content model
// completes it.
//
// Thread: that of the tag that holds it.

#include <QtCore/QList>

class ComplexAutoScheduledObject
{
public:
    const QList<qint32> &scheduleEntries() const { return m_scheduleEntries; }

private:
    QList<qint32> m_scheduleEntries;
};
