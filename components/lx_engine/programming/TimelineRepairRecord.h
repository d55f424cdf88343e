#pragma once

// What the load of one project gathers about its timelines: the change set of
// every timeline that the load migrations or the timeline load repair touched,
// and the report of every element the repair moved, shortened or removed.
// Both are keyed by timeline object number (array 14).
//
// The load hook creates it empty, the load migrations add change sets while
// they rewrite element targets, repairTimelines fills both maps, and the
// project object keeps it for its initialisation.
//
// Thread: GUI (the load); a plain value, not locked.

#include "components/lx_engine/programming/Timeline.h"

#include <QtCore/QtGlobal>

#include <map>

struct TimelineRepairRecord
{
    std::map<quint32, Timeline::ChangeSet> changes;
    std::map<quint32, Timeline::ElementReport> reports;
};

// The timeline load repair over the record's two maps (see repairTimelines).
inline void repairTimelines(Archive::DatabaseId databaseId, TimelineRepairRecord &record)
{
    repairTimelines(databaseId, record.changes, record.reports);
}
