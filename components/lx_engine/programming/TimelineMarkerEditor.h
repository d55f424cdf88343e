#pragma once

// The operations on a timeline's markers: flags (named, numbered points in
// time), waypoints grouped in waypoint sections, and the A/B loop region.
// The editor works on the timeline's marker fields and its sequence, passed
// by reference in TimelineMarkerParts; the timeline forwards its flag,
// waypoint and loop members here. It keeps the invariants that tie them
// together:
//   - every flag has exactly one flagIds entry, whose user number is taken
//     in flagNumbers (0, the "no number" answer of an exhausted pool, aside);
//   - every flag and waypoint entry is mirrored by the flag or waypoint
//     member of the sequence point at its time;
//   - a set loop region's end (truncated to the 10 ms grid) is a point whose
//     loopStart is the region's start (truncated likewise).
//
// Waypoint ids are (section id << 16) | number; number 0 is the section's
// start marker, 0xFFFF its end marker, 1 to 0xFFFE its waypoints.
//
// Times are int32 milliseconds; every operation puts its times on the 10 ms
// grid (toward zero) first, except addWaypointSection, whose callers pass
// grid times. Creating a sequence point off the grid ends the program
// through fatalError ("Trap: 'time % 10' is TRUE").
//
// Every operation that marks or clears a point adds that point's time key
// (kind 2) to the caller's change set.
//
// Thread: that of the owning timeline; holds only references, lives for one
// call of the timeline.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/AbLoopRegion.h"
#include "components/lx_engine/programming/NumberPool.h"
#include "components/lx_engine/programming/Timeline.h"
#include "components/lx_engine/programming/WaypointSection.h"

#include <QtCore/QString>

#include <map>

// The timeline fields the editor reads and changes.
struct TimelineMarkerParts
{
    Timeline::Markers &flags;
    NumberPool &flagNumbers;
    std::map<qint32, UserObjectId> &flagIds;
    Timeline::Markers &waypoints;
    std::map<quint16, WaypointSection> &waypointSections;
    AbLoopRegion &abLoop;
    Timeline::Sequence &sequence;
    // The timeline's length in ms; flags are not created beyond it.
    qint32 length = 0;
};

class LX_ENGINE_EXPORT TimelineMarkerEditor
{
public:
    using ChangeSet = Timeline::ChangeSet;
    using Sequence = Timeline::Sequence;

    static constexpr qint32 kNoTime = 0x7FFFFFFF;
    static constexpr quint16 kNextSection = 0xFFFF;
    static constexpr quint16 kNoSection = 0xFFFF;
    static constexpr quint16 kNextWaypoint = 0xFFFF;
    static constexpr quint16 kStartMarker = 0;
    static constexpr quint16 kEndMarker = 0xFFFF;
    static constexpr quint16 kNoOffset = 0x7FFF;
    // User numbers 1 to 99999; the pool holds 0 to 99999.
    static constexpr quint32 kFlagNumberLimit = 100000;
    static constexpr qint32 kDayMs = 86400000;

    explicit TimelineMarkerEditor(const TimelineMarkerParts &parts) : m_parts(parts) {}

    static qint32 waypointId(quint16 section, quint16 number) { return qint32((quint32(section) << 16) | number); }
    static quint16 sectionOf(qint32 waypointId) { return quint16(quint32(waypointId) >> 16); }
    static quint16 numberOf(qint32 waypointId) { return quint16(quint32(waypointId) & 0xFFFFu); }

    // ---- Flags ---------------------------------------------------------------

    // Adds a flag at `time` (on the grid) and answers its id; -1 when a flag
    // is already there, the time is beyond the length, or the requested id
    // is taken (nothing changes then). `flagId` -1 takes the highest id + 1
    // (0 for the first). `userNumber` 0 takes the pool's next free number
    // (0 when the pool is exhausted); another value is marked taken.
    qint32 addFlag(qint32 time, qint32 flagId, ChangeSet &changes, quint32 userNumber = 0);
    // False when no flag has the id. Gives its user number back.
    bool removeFlag(qint32 flagId, ChangeSet &changes);
    // False when no flag has the id or a flag (itself included) is at the
    // grid time. The new time is not compared with the length.
    bool setFlagTime(qint32 flagId, qint32 time, ChangeSet &changes);
    // Made single-line; nothing for an unknown id.
    void setFlagName(qint32 flagId, const QString &name);
    // Only for a known id and a free number: the old number is given back.
    void setFlagUserNumber(qint32 flagId, quint32 userNumber);
    // True for a taken number, 0, and numbers of 100000 and above.
    bool isFlagUserNumberUsed(quint32 userNumber) const;
    QString flagName(qint32 flagId) const;
    // kNoTime when there is no such flag.
    qint32 flagTime(qint32 flagId) const;
    // 0 when there is no such flag.
    quint32 flagUserNumber(qint32 flagId) const;
    // The flag at exactly `time`, -1 none.
    qint32 flagAtTime(qint32 time) const;
    // The lowest flag id with that user number, -1 none.
    qint32 flagByUserNumber(quint32 userNumber) const;
    // Flag id -> name, for the named flags.
    std::map<qint32, QString> flagNames() const;

    // ---- Waypoints -----------------------------------------------------------

    // Adds section `sectionId` (kNextSection: highest + 1, 0 for the first)
    // from `start` to `end` with no waypoints, and its start and end markers;
    // an existing section keeps its fields. A marker whose time or id is
    // taken is not added. Answers the section id. Precondition: grid times.
    quint16 addWaypointSection(quint32 start, quint32 end, quint16 sectionId, ChangeSet &changes);
    // Adds waypoint `number` (kNextWaypoint: highest + 1, 1 for the first)
    // of `type` and `offset` to the section at `time` (on the grid); an
    // existing number keeps its fields. Answers the waypoint id; -1 when
    // the section does not exist or the time or id is taken by another entry
    // (nothing changes then).
    qint32 addWaypoint(qint8 type, quint16 offset, qint32 time, quint16 sectionId, quint16 number,
                       ChangeSet &changes);
    bool removeWaypoint(qint32 waypointId, ChangeSet &changes);
    // Removes the section, its waypoints and markers; `removed` receives
    // every removed entry (id -> time), for restoreWaypointSection.
    bool removeWaypointSection(quint16 sectionId, std::map<qint32, qint32> &removed, ChangeSet &changes);
    // Puts a removed section back (when its id is free) and its entries (an
    // entry whose time or id is taken by now is skipped).
    void restoreWaypointSection(quint16 sectionId, const WaypointSection &section,
                                const std::map<qint32, qint32> &entries, ChangeSet &changes);
    // False when no entry has the id or an entry is at the grid time. A
    // start or end marker moves its section's start or end with it.
    bool setWaypointTime(qint32 waypointId, qint32 time, ChangeSet &changes);
    void setWaypointType(qint32 waypointId, qint8 type);
    void setWaypointOffset(qint32 waypointId, quint16 offset);
    // The entries and sections become copies of the given ones; the
    // sequence follows.
    void replaceWaypoints(const Timeline::Markers &entries, const std::map<quint16, WaypointSection> &sections,
                          ChangeSet &changes);
    // kNoTime when there is no such entry.
    qint32 waypointTime(qint32 waypointId) const;
    // -1 when there is no such waypoint.
    qint8 waypointType(qint32 waypointId) const;
    // kNoOffset when there is no such waypoint.
    quint16 waypointOffset(qint32 waypointId) const;
    bool waypointSection(quint16 sectionId, WaypointSection &out) const;
    // The lowest section id with start < time < end; kNoSection when none.
    quint16 sectionAtTime(qint32 time) const;
    // The entry at exactly `time`, -1 none.
    qint32 waypointAtTime(qint32 time) const;
    // The free span around `time`: from the last entry at or before it + 10
    // (0 when none) to the first entry after it - 10 (the length when none).
    void waypointFreeRange(qint32 time, qint32 &from, qint32 &to) const;
    // Where an entry may move: for a marker, between its neighbouring
    // entries (10 ms clear; 0 and the length at the ends); for a waypoint,
    // inside its section (10 ms clear). False when unknown.
    bool waypointMoveRange(qint32 waypointId, qint32 &from, qint32 &to) const;
    bool hasWaypoint(qint8 type, quint16 offset) const;

    // ---- A/B loop ------------------------------------------------------------

    // Stores the region; a set old end that differs from the new one loses
    // its mark, and the new end is marked when the region is set.
    void setAbLoopRegion(const AbLoopRegion &region, ChangeSet &changes);

    // ---- Sequence marking ----------------------------------------------------

    // Sets the flag (waypoint) of the point at exactly `time`, creating the
    // point when missing (fatal off the grid).
    static void markFlag(Sequence &sequence, qint32 time, qint32 flagId, ChangeSet &changes);
    static void markWaypoint(Sequence &sequence, qint32 time, qint32 waypointId, ChangeSet &changes);
    // Resets the member of the point at exactly `time` and removes the point
    // when it became empty; nothing when there is no point there.
    static void clearFlag(Sequence &sequence, qint32 time, ChangeSet &changes);
    static void clearWaypoint(Sequence &sequence, qint32 time, ChangeSet &changes);
    // Marks the loop end when both start and end are set (no grid check:
    // both are truncated to the grid).
    static void markLoopEnd(Sequence &sequence, const AbLoopRegion &region, ChangeSet &changes);
    // Marks every flag and waypoint entry in time order, then the loop end:
    // the rebuild of a freshly loaded timeline.
    void markAll(ChangeSet &changes);

private:
    static void clearLoopEnd(Sequence &sequence, qint32 time, ChangeSet &changes);
    // Inserts (time, id) and marks it; false (nothing changes) when the time
    // or the id is taken.
    bool insertWaypointEntry(qint32 time, qint32 id, ChangeSet &changes);
    void eraseWaypointEntry(qint32 id, ChangeSet &changes);

    TimelineMarkerParts m_parts;
};
