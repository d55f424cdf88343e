#include "components/lx_engine/programming/TimelineElementTiming.h"

#include "os/DebugOutput.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace {

qint32 toGrid(qint32 time)
{
    return time / 10 * 10;
}

} // namespace

TimelineFragment &TimelineElementTiming::fragment(qint32 id) const
{
    if (!m_parts.elements.exists(id))
        throw std::runtime_error("element doesn't exist");
    return m_parts.elements.at(id);
}

bool TimelineElementTiming::sharesWithAny(const TimelineFragment &element, const std::vector<qint32> &ids,
                                          qint32 &found) const
{
    for (const qint32 other : ids) {
        if (other != element.getId() && m_parts.elements.exists(other)
            && element.sharesTargets(m_parts.elements.at(other))) {
            found = other;
            return true;
        }
    }
    return false;
}

bool TimelineElementTiming::limitNewEnd(const TimelineFragment &element, qint32 &end, qint32 *blocker) const
{
    const qint32 start = element.startTime();
    const qint32 currentEnd = element.endTime();
    const auto endPoint = m_parts.sequence.find(currentEnd);
    end = toGrid(end);
    if (end > m_parts.length) {
        end = std::min(std::max(end, kMinDuration), kMaxLength);
        m_parts.length = end;
    }
    if (end == currentEnd)
        return false;
    if (end <= currentEnd) {
        if (currentEnd == start + kMinDuration)
            return false;
        end = std::max(end, start + kMinDuration);
        return true;
    }
    if (endPoint == m_parts.sequence.end())
        return true;
    for (auto point = endPoint; point != m_parts.sequence.end() && point->first < end; ++point) {
        qint32 found = -1;
        if (sharesWithAny(element, point->second.starts, found)) {
            end = point->first;
            if (blocker != nullptr)
                *blocker = found;
            return point->first != currentEnd;
        }
    }
    return true;
}

bool TimelineElementTiming::limitNewStart(const TimelineFragment &element, qint32 &start, qint32 *blocker) const
{
    const qint32 currentStart = element.startTime();
    const qint32 end = element.endTime();
    const auto startPoint = m_parts.sequence.find(currentStart);
    start = toGrid(start);
    if (start > kMaxLength)
        start = kMaxLength - (end - currentStart);
    if (start == currentStart)
        return false;
    if (start >= currentStart) {
        if (currentStart == end - kMinDuration)
            return false;
        start = std::min(start, end - kMinDuration);
        return true;
    }
    if (startPoint == m_parts.sequence.end() || startPoint == m_parts.sequence.begin())
        return true;
    for (auto point = startPoint;; --point) {
        if (start >= point->first)
            break;
        qint32 found = -1;
        if (sharesWithAny(element, point->second.ends, found)) {
            start = point->first;
            if (blocker != nullptr)
                *blocker = found;
            return point->first != currentStart;
        }
        if (point == m_parts.sequence.begin())
            break;
    }
    return true;
}

bool TimelineElementTiming::limitMove(const TimelineFragment &element, qint32 &start, qint32 *blocker) const
{
    if (start < element.startTime())
        return limitNewStart(element, start, blocker);
    const qint32 duration = toGrid(element.endTime() - element.startTime());
    qint32 end = start + duration;
    const bool canMove = limitNewEnd(element, end, blocker);
    start = end - duration;
    return canMove;
}

int TimelineElementTiming::moveElement(qint32 id, qint32 &start, ChangeSet &changes)
{
    TimelineFragment &element = fragment(id);
    qint32 newStart = start;
    if (!limitMove(element, newStart, nullptr))
        return 0;
    const qint32 oldStart = element.startTime();
    const qint32 oldEnd = element.endTime();
    element.moveTo(newStart);
    m_parts.moveInSequence(true, id, oldStart, newStart, changes);
    m_parts.moveInSequence(false, id, oldEnd, element.endTime(), changes);
    start = oldStart;
    return kChanged;
}

void TimelineElementTiming::moveElements(std::map<qint32, qint32> &requests, std::map<qint32, int> &results,
                                         qint32 &earliest, qint32 &latest, ChangeSet &changes)
{
    // Every id is checked first, so that an unknown one moves nothing.
    for (const auto &request : requests)
        (void)fragment(request.first);
    std::map<qint32, qint32> moved;
    earliest = Timeline::kNoTime;
    latest = 0;
    while (!requests.empty()) {
        // Follow the chain of requested blockers; one already visited closes
        // a cycle, which is outside the contract: move the current one.
        auto request = requests.begin();
        std::set<qint32> visited;
        while (visited.insert(request->first).second) {
            qint32 probe = request->second;
            qint32 blocker = -1;
            limitMove(fragment(request->first), probe, &blocker);
            const auto blocking = blocker == -1 ? requests.end() : requests.find(blocker);
            if (blocking == requests.end())
                break;
            request = blocking;
        }
        const qint32 id = request->first;
        qint32 start = request->second;
        const int result = moveElement(id, start, changes);
        if (result != 0) {
            results[id] = result;
            moved[id] = start;
        }
        const TimelineFragment &element = fragment(id);
        earliest = std::min(earliest, element.startTime());
        latest = std::max(latest, element.endTime());
        requests.erase(request);
    }
    requests = std::move(moved);
}

void TimelineElementTiming::invalidateIfBuilt(qint32 id, ChangeSet &changes)
{
    const qint32 frameArray = fragment(id).frameArray();
    if (frameArray != -1)
        m_parts.invalidateElementFrames(id, frameArray, changes);
}

int TimelineElementTiming::setElementStart(qint32 id, qint32 &start, ChangeSet &changes)
{
    TimelineFragment &element = fragment(id);
    const auto &targets = element.getTimelineEl().linkedRows;
    if (!targets.empty() && targets.begin()->kind() == kDaliInterfaceTarget)
        fatalError("Trap: '(*fragment.getTimelineEl().linkedRows.begin()).isDaliInterface()' is TRUE", __LINE__,
                   __FILE__);
    int result = 0;
    qint32 newStart = start;
    if (limitNewStart(element, newStart, nullptr)) {
        const qint32 oldStart = element.startTime();
        element.setStart(newStart);
        m_parts.moveInSequence(true, id, oldStart, newStart, changes);
        start = oldStart;
        result = kChanged;
    }
    invalidateIfBuilt(id, changes);
    return result;
}

int TimelineElementTiming::setElementEnd(qint32 id, qint32 &end, ChangeSet &changes)
{
    TimelineFragment &element = fragment(id);
    int result = 0;
    qint32 newEnd = end;
    if (limitNewEnd(element, newEnd, nullptr)) {
        const qint32 oldEnd = element.endTime();
        element.setEnd(newEnd);
        m_parts.moveInSequence(false, id, oldEnd, newEnd, changes);
        changes.insert(Timeline::timeKey(element.startTime()));
        end = oldEnd;
        const qint32 type = element.getTimelineEl().preset.type();
        result = kChanged | (type == 2 || type == 6 ? kStepPreset : 0);
    }
    invalidateIfBuilt(id, changes);
    return result;
}

bool TimelineElementTiming::setElementFadeTime(qint32 id, qint32 fadeTime, ChangeSet &changes)
{
    TimelineFragment &element = fragment(id);
    // Compared unsigned: a negative time is as unusable as a huge one.
    if (quint32(fadeTime) > quint32(kMaxLength))
        fadeTime = 0;
    if (fadeTime == element.fadeTime())
        return false;
    element.setFadeTime(fadeTime);
    changes.insert(Timeline::timeKey(element.startTime()));
    return true;
}

bool TimelineElementTiming::setElementReleaseTime(qint32 id, qint32 &releaseTime, ChangeSet &changes)
{
    TimelineFragment &element = fragment(id);
    if (quint32(releaseTime) > quint32(kMaxLength))
        releaseTime = 0;
    const qint32 end = element.endTime();
    bool limited = false;
    for (auto point = m_parts.sequence.find(end); point != m_parts.sequence.end(); ++point) {
        if (qint64(point->first) >= qint64(end) + releaseTime) {
            limited = true;
            break;
        }
        qint32 found = -1;
        if (sharesWithAny(element, point->second.starts, found)) {
            releaseTime = point->first - end;
            limited = true;
            break;
        }
    }
    if (!limited)
        releaseTime = std::max(0, std::min(releaseTime, m_parts.length - end));
    if (releaseTime == element.releaseTime())
        return false;
    element.setReleaseTime(releaseTime);
    changes.insert(Timeline::timeKey(end));
    return true;
}

bool TimelineElementTiming::isElementContinued(qint32 id) const
{
    const TimelineFragment &element = fragment(id);
    const auto point = m_parts.sequence.find(element.endTime());
    if (point == m_parts.sequence.end())
        return false;
    std::set<FixOrGroupKey> covered;
    for (const qint32 other : point->second.starts) {
        if (m_parts.elements.exists(other)) {
            const auto &targets = m_parts.elements.at(other).getTimelineEl().linkedRows;
            covered.insert(targets.begin(), targets.end());
        }
    }
    const auto &own = element.getTimelineEl().linkedRows;
    return std::includes(covered.begin(), covered.end(), own.begin(), own.end());
}
