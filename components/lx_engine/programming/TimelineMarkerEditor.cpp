#include "components/lx_engine/programming/TimelineMarkerEditor.h"

#include "components/lx_engine/output/SingleLineName.h"
#include "os/DebugOutput.h"

namespace {

qint32 toGrid(qint32 time)
{
    return time / 10 * 10;
}

Timeline::SequencePoint newPoint()
{
    Timeline::SequencePoint point;
    point.flag = -1;
    point.waypoint = -1;
    point.loopStart = Timeline::kNoTime;
    return point;
}

// The point at exactly `time`, created when missing; a created point must lie
// on the grid.
Timeline::SequencePoint &pointForMarking(Timeline::Sequence &sequence, qint32 time)
{
    auto point = sequence.find(time);
    if (point == sequence.end()) {
        QB_TRAP(time % 10);
        point = sequence.emplace(time, newPoint()).first;
    }
    return point->second;
}

void eraseIfEmpty(Timeline::Sequence &sequence, Timeline::Sequence::iterator point)
{
    if (point->second.isEmpty())
        sequence.erase(point);
}

} // namespace

// ---- Flags -----------------------------------------------------------------------

qint32 TimelineMarkerEditor::addFlag(qint32 time, qint32 flagId, ChangeSet &changes, quint32 userNumber)
{
    time = toGrid(time);
    auto &byTime = m_parts.flags.get<Timeline::ByTime>();
    auto &byId = m_parts.flags.get<Timeline::ById>();
    if (byTime.count(time) != 0 || time > m_parts.length)
        return -1;
    if (flagId == -1)
        flagId = byId.empty() ? 0 : byId.rbegin()->id + 1;
    // A taken id would leave the point marked with a flag whose entry sits
    // elsewhere and overwrite that flag's number: refuse it whole.
    if (!m_parts.flags.insert(Timeline::Marker{time, flagId}).second)
        return -1;
    markFlag(m_parts.sequence, time, flagId, changes);

    if (userNumber != 0)
        m_parts.flagNumbers.take(userNumber, false);
    else
        userNumber = m_parts.flagNumbers.takeNext();
    m_parts.flagIds[flagId] = UserObjectId(userNumber, QString());
    return flagId;
}

bool TimelineMarkerEditor::removeFlag(qint32 flagId, ChangeSet &changes)
{
    auto &byId = m_parts.flags.get<Timeline::ById>();
    const auto found = byId.find(flagId);
    if (found == byId.end())
        return false;
    clearFlag(m_parts.sequence, found->time, changes);
    byId.erase(found);
    const auto identity = m_parts.flagIds.find(flagId);
    if (identity != m_parts.flagIds.end()) {
        m_parts.flagNumbers.release(identity->second.number());
        m_parts.flagIds.erase(identity);
    }
    return true;
}

bool TimelineMarkerEditor::setFlagTime(qint32 flagId, qint32 time, ChangeSet &changes)
{
    auto &byId = m_parts.flags.get<Timeline::ById>();
    const auto found = byId.find(flagId);
    if (found == byId.end())
        return false;
    time = toGrid(time);
    if (m_parts.flags.get<Timeline::ByTime>().count(time) != 0)
        return false;
    clearFlag(m_parts.sequence, found->time, changes);
    byId.replace(found, Timeline::Marker{time, flagId});
    markFlag(m_parts.sequence, time, flagId, changes);
    return true;
}

void TimelineMarkerEditor::setFlagName(qint32 flagId, const QString &name)
{
    const auto identity = m_parts.flagIds.find(flagId);
    if (identity != m_parts.flagIds.end())
        setSingleLineName(identity->second, name);
}

void TimelineMarkerEditor::setFlagUserNumber(qint32 flagId, quint32 userNumber)
{
    const auto identity = m_parts.flagIds.find(flagId);
    if (identity == m_parts.flagIds.end() || !m_parts.flagNumbers.isFree(userNumber))
        return;
    m_parts.flagNumbers.release(identity->second.number());
    m_parts.flagNumbers.take(userNumber, false);
    identity->second.setNumber(userNumber);
}

bool TimelineMarkerEditor::isFlagUserNumberUsed(quint32 userNumber) const
{
    return userNumber >= kFlagNumberLimit || !m_parts.flagNumbers.isFree(userNumber);
}

QString TimelineMarkerEditor::flagName(qint32 flagId) const
{
    const auto identity = m_parts.flagIds.find(flagId);
    return identity == m_parts.flagIds.end() ? QString() : identity->second.name();
}

qint32 TimelineMarkerEditor::flagTime(qint32 flagId) const
{
    const auto &byId = m_parts.flags.get<Timeline::ById>();
    const auto found = byId.find(flagId);
    return found == byId.end() ? kNoTime : found->time;
}

quint32 TimelineMarkerEditor::flagUserNumber(qint32 flagId) const
{
    const auto identity = m_parts.flagIds.find(flagId);
    return identity == m_parts.flagIds.end() ? 0 : identity->second.number();
}

qint32 TimelineMarkerEditor::flagAtTime(qint32 time) const
{
    const auto &byTime = m_parts.flags.get<Timeline::ByTime>();
    const auto found = byTime.find(time);
    return found == byTime.end() ? -1 : found->id;
}

qint32 TimelineMarkerEditor::flagByUserNumber(quint32 userNumber) const
{
    for (const auto &[flagId, identity] : m_parts.flagIds) {
        if (identity.number() == userNumber)
            return flagId;
    }
    return -1;
}

std::map<qint32, QString> TimelineMarkerEditor::flagNames() const
{
    std::map<qint32, QString> names;
    for (const auto &[flagId, identity] : m_parts.flagIds) {
        if (!identity.name().isEmpty())
            names.emplace(flagId, identity.name());
    }
    return names;
}

// ---- Waypoints ---------------------------------------------------------------------

bool TimelineMarkerEditor::insertWaypointEntry(qint32 time, qint32 id, ChangeSet &changes)
{
    if (!m_parts.waypoints.insert(Timeline::Marker{time, id}).second)
        return false;
    markWaypoint(m_parts.sequence, time, id, changes);
    return true;
}

void TimelineMarkerEditor::eraseWaypointEntry(qint32 id, ChangeSet &changes)
{
    auto &byId = m_parts.waypoints.get<Timeline::ById>();
    const auto found = byId.find(id);
    if (found == byId.end())
        return;
    clearWaypoint(m_parts.sequence, found->time, changes);
    byId.erase(found);
}

quint16 TimelineMarkerEditor::addWaypointSection(quint32 start, quint32 end, quint16 sectionId, ChangeSet &changes)
{
    auto &sections = m_parts.waypointSections;
    if (sectionId == kNextSection)
        sectionId = sections.empty() ? 0 : quint16(sections.rbegin()->first + 1);
    sections.emplace(sectionId, WaypointSection(start, end));
    // A marker that cannot be entered is not marked either: marking it would
    // overwrite the mark of the entry that holds the time.
    insertWaypointEntry(qint32(start), waypointId(sectionId, kStartMarker), changes);
    insertWaypointEntry(qint32(end), waypointId(sectionId, kEndMarker), changes);
    return sectionId;
}

qint32 TimelineMarkerEditor::addWaypoint(qint8 type, quint16 offset, qint32 time, quint16 sectionId, quint16 number,
                                         ChangeSet &changes)
{
    const auto section = m_parts.waypointSections.find(sectionId);
    if (section == m_parts.waypointSections.end())
        return -1;
    if (number == kNextWaypoint)
        number = section->second.waypoints().empty() ? 1 : quint16(section->second.highestNumber() + 1);
    time = toGrid(time);
    const qint32 id = waypointId(sectionId, number);
    const bool inserted = section->second.insertWaypoint(number, Waypoint(type, offset));
    if (!insertWaypointEntry(time, id, changes)) {
        if (inserted)
            section->second.eraseWaypoint(number);
        return -1;
    }
    return id;
}

bool TimelineMarkerEditor::removeWaypoint(qint32 id, ChangeSet &changes)
{
    if (m_parts.waypoints.get<Timeline::ById>().count(id) == 0)
        return false;
    eraseWaypointEntry(id, changes);
    const auto section = m_parts.waypointSections.find(sectionOf(id));
    if (section != m_parts.waypointSections.end())
        section->second.eraseWaypoint(numberOf(id));
    return true;
}

bool TimelineMarkerEditor::removeWaypointSection(quint16 sectionId, std::map<qint32, qint32> &removed,
                                                 ChangeSet &changes)
{
    const auto section = m_parts.waypointSections.find(sectionId);
    if (section == m_parts.waypointSections.end())
        return false;
    auto &byId = m_parts.waypoints.get<Timeline::ById>();
    auto removeEntry = [&](qint32 id) {
        const auto found = byId.find(id);
        if (found == byId.end())
            return;
        removed[id] = found->time;
        clearWaypoint(m_parts.sequence, found->time, changes);
        byId.erase(found);
    };
    for (const auto &entry : section->second.waypoints())
        removeEntry(waypointId(sectionId, entry.first));
    removeEntry(waypointId(sectionId, kStartMarker));
    removeEntry(waypointId(sectionId, kEndMarker));
    m_parts.waypointSections.erase(section);
    return true;
}

void TimelineMarkerEditor::restoreWaypointSection(quint16 sectionId, const WaypointSection &section,
                                                  const std::map<qint32, qint32> &entries, ChangeSet &changes)
{
    m_parts.waypointSections.emplace(sectionId, section);
    for (const auto &[id, time] : entries)
        insertWaypointEntry(time, id, changes);
}

bool TimelineMarkerEditor::setWaypointTime(qint32 id, qint32 time, ChangeSet &changes)
{
    auto &byId = m_parts.waypoints.get<Timeline::ById>();
    const auto found = byId.find(id);
    if (found == byId.end())
        return false;
    time = toGrid(time);
    if (m_parts.waypoints.get<Timeline::ByTime>().count(time) != 0)
        return false;
    clearWaypoint(m_parts.sequence, found->time, changes);
    byId.replace(found, Timeline::Marker{time, id});
    markWaypoint(m_parts.sequence, time, id, changes);

    const auto section = m_parts.waypointSections.find(sectionOf(id));
    if (section != m_parts.waypointSections.end()) {
        if (numberOf(id) == kStartMarker)
            section->second.setStart(quint32(time));
        else if (numberOf(id) == kEndMarker)
            section->second.setEnd(quint32(time));
    }
    return true;
}

void TimelineMarkerEditor::setWaypointType(qint32 id, qint8 type)
{
    const auto section = m_parts.waypointSections.find(sectionOf(id));
    if (section == m_parts.waypointSections.end())
        return;
    if (Waypoint *waypoint = section->second.waypoint(numberOf(id)))
        waypoint->setType(type);
}

void TimelineMarkerEditor::setWaypointOffset(qint32 id, quint16 offset)
{
    const auto section = m_parts.waypointSections.find(sectionOf(id));
    if (section == m_parts.waypointSections.end())
        return;
    if (Waypoint *waypoint = section->second.waypoint(numberOf(id)))
        waypoint->setOffset(offset);
}

void TimelineMarkerEditor::replaceWaypoints(const Timeline::Markers &entries,
                                            const std::map<quint16, WaypointSection> &sections, ChangeSet &changes)
{
    for (const Timeline::Marker &entry : m_parts.waypoints.get<Timeline::ByTime>())
        clearWaypoint(m_parts.sequence, entry.time, changes);
    // Copies first: the source may be this timeline's own containers.
    Timeline::Markers newEntries = entries;
    std::map<quint16, WaypointSection> newSections = sections;
    m_parts.waypoints = std::move(newEntries);
    m_parts.waypointSections = std::move(newSections);
    for (const Timeline::Marker &entry : m_parts.waypoints.get<Timeline::ByTime>())
        markWaypoint(m_parts.sequence, entry.time, entry.id, changes);
}

qint32 TimelineMarkerEditor::waypointTime(qint32 id) const
{
    const auto &byId = m_parts.waypoints.get<Timeline::ById>();
    const auto found = byId.find(id);
    return found == byId.end() ? kNoTime : found->time;
}

qint8 TimelineMarkerEditor::waypointType(qint32 id) const
{
    const auto section = m_parts.waypointSections.find(sectionOf(id));
    if (section == m_parts.waypointSections.end())
        return -1;
    const Waypoint *waypoint = section->second.waypoint(numberOf(id));
    return waypoint == nullptr ? qint8(-1) : waypoint->type();
}

quint16 TimelineMarkerEditor::waypointOffset(qint32 id) const
{
    const auto section = m_parts.waypointSections.find(sectionOf(id));
    if (section == m_parts.waypointSections.end())
        return kNoOffset;
    const Waypoint *waypoint = section->second.waypoint(numberOf(id));
    return waypoint == nullptr ? kNoOffset : waypoint->offset();
}

bool TimelineMarkerEditor::waypointSection(quint16 sectionId, WaypointSection &out) const
{
    const auto section = m_parts.waypointSections.find(sectionId);
    if (section == m_parts.waypointSections.end())
        return false;
    out = section->second;
    return true;
}

quint16 TimelineMarkerEditor::sectionAtTime(qint32 time) const
{
    for (const auto &[sectionId, section] : m_parts.waypointSections) {
        if (qint64(section.start()) < time && time < qint64(section.end()))
            return sectionId;
    }
    return kNoSection;
}

qint32 TimelineMarkerEditor::waypointAtTime(qint32 time) const
{
    const auto &byTime = m_parts.waypoints.get<Timeline::ByTime>();
    const auto found = byTime.find(time);
    return found == byTime.end() ? -1 : found->id;
}

void TimelineMarkerEditor::waypointFreeRange(qint32 time, qint32 &from, qint32 &to) const
{
    const auto &byTime = m_parts.waypoints.get<Timeline::ByTime>();
    const auto after = byTime.upper_bound(time);
    from = after == byTime.begin() ? 0 : std::prev(after)->time + 10;
    to = after == byTime.end() ? m_parts.length : after->time - 10;
}

bool TimelineMarkerEditor::waypointMoveRange(qint32 id, qint32 &from, qint32 &to) const
{
    const quint16 number = numberOf(id);
    if (number == kStartMarker || number == kEndMarker) {
        const auto &byId = m_parts.waypoints.get<Timeline::ById>();
        const auto found = byId.find(id);
        if (found == byId.end())
            return false;
        const auto &byTime = m_parts.waypoints.get<Timeline::ByTime>();
        const auto at = m_parts.waypoints.project<Timeline::ByTime>(found);
        from = at == byTime.begin() ? 0 : std::prev(at)->time + 10;
        const auto next = std::next(at);
        to = next == byTime.end() ? m_parts.length : next->time - 10;
        return true;
    }
    const auto section = m_parts.waypointSections.find(sectionOf(id));
    if (section == m_parts.waypointSections.end())
        return false;
    from = qint32(section->second.start() + 10);
    to = qint32(section->second.end() - 10);
    return true;
}

bool TimelineMarkerEditor::hasWaypoint(qint8 type, quint16 offset) const
{
    for (const auto &sectionEntry : m_parts.waypointSections) {
        for (const auto &entry : sectionEntry.second.waypoints()) {
            if (entry.second.type() == type && entry.second.offset() == offset)
                return true;
        }
    }
    return false;
}

// ---- A/B loop ----------------------------------------------------------------------

void TimelineMarkerEditor::setAbLoopRegion(const AbLoopRegion &region, ChangeSet &changes)
{
    const quint32 oldEnd = m_parts.abLoop.end();
    m_parts.abLoop = region;
    if (oldEnd != AbLoopRegion::kUnset && oldEnd != region.end())
        clearLoopEnd(m_parts.sequence, toGrid(qint32(oldEnd)), changes);
    markLoopEnd(m_parts.sequence, m_parts.abLoop, changes);
}

// ---- Sequence marking ----------------------------------------------------------------

void TimelineMarkerEditor::markFlag(Sequence &sequence, qint32 time, qint32 flagId, ChangeSet &changes)
{
    pointForMarking(sequence, time).flag = flagId;
    changes.insert(Timeline::timeKey(time));
}

void TimelineMarkerEditor::markWaypoint(Sequence &sequence, qint32 time, qint32 waypointId, ChangeSet &changes)
{
    pointForMarking(sequence, time).waypoint = waypointId;
    changes.insert(Timeline::timeKey(time));
}

void TimelineMarkerEditor::clearFlag(Sequence &sequence, qint32 time, ChangeSet &changes)
{
    const auto point = sequence.find(time);
    if (point == sequence.end())
        return;
    point->second.flag = -1;
    eraseIfEmpty(sequence, point);
    changes.insert(Timeline::timeKey(time));
}

void TimelineMarkerEditor::clearWaypoint(Sequence &sequence, qint32 time, ChangeSet &changes)
{
    const auto point = sequence.find(time);
    if (point == sequence.end())
        return;
    point->second.waypoint = -1;
    eraseIfEmpty(sequence, point);
    changes.insert(Timeline::timeKey(time));
}

void TimelineMarkerEditor::clearLoopEnd(Sequence &sequence, qint32 time, ChangeSet &changes)
{
    const auto point = sequence.find(time);
    if (point == sequence.end())
        return;
    point->second.loopStart = Timeline::kNoTime;
    eraseIfEmpty(sequence, point);
    changes.insert(Timeline::timeKey(time));
}

void TimelineMarkerEditor::markLoopEnd(Sequence &sequence, const AbLoopRegion &region, ChangeSet &changes)
{
    if (!region.isSet())
        return;
    const qint32 end = toGrid(qint32(region.end()));
    auto point = sequence.find(end);
    if (point == sequence.end())
        point = sequence.emplace(end, newPoint()).first;
    point->second.loopStart = toGrid(qint32(region.start()));
    changes.insert(Timeline::timeKey(end));
}

void TimelineMarkerEditor::markAll(ChangeSet &changes)
{
    for (const Timeline::Marker &flag : m_parts.flags.get<Timeline::ByTime>())
        markFlag(m_parts.sequence, flag.time, flag.id, changes);
    for (const Timeline::Marker &entry : m_parts.waypoints.get<Timeline::ByTime>())
        markWaypoint(m_parts.sequence, entry.time, entry.id, changes);
    markLoopEnd(m_parts.sequence, m_parts.abLoop, changes);
}
