#include "components/lx_engine/programming/Timeline.h"

#include "components/lx_engine/programming/Cuelist.h"
#include "components/lx_engine/programming/FrameArray.h"
#include "components/lx_engine/programming/MediaClip.h"
#include "components/lx_engine/programming/PresetPayloads.h"
#include "components/lx_engine/programming/TimelineElementTiming.h"
#include "components/lx_engine/programming/TimelineMarkerEditor.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/ArrayEditor.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"
#include "zephon_core/util/DaliCommand.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {
const Archive::TypeRegistration s_registration{Timeline::kTypeCode, "Timeline", &Archive::factoryOf<Timeline>};

// Format versions at which the stored form changed.
constexpr quint16 kPlaybackGroupVersion = 11;     // playback group from here on
constexpr quint16 kSceneRowsVersion = 27;         // scene rows stored from here on
constexpr quint16 kNoDroppedMapVersion = 39;      // an unused map before the rows before this
constexpr quint16 kWaypointsVersion = 120;        // waypoints from here on
constexpr quint16 kIdentityElementVersion = 300;  // identity element from here on
constexpr quint16 kAbLoopVersion = 538;           // A/B loop region from here on
constexpr quint16 kElementLabelsVersion = 607;    // element names from here on
constexpr quint16 kLookVersion = 688;             // the look from here on
constexpr quint16 kFlagIdentityVersion = 758;     // flag numbers stored from here on

constexpr char kNoElement[] = "element doesn't exist";
constexpr char kTooManyElements[] = "Unable to create any more elements on timeline";
constexpr char kTooManyTextElements[] = "Unable to create any more dynamic text elements on timeline";
constexpr char kTooManyFlags[] = "Cannot open the project: a timeline exceeds the maximum allowed number of flags. "
                                 "Please contact support if you need to continue using this project.";

// A stored count, bounded like the generic forms' counts: the loops it drives
// read their entries from the stream, so a damaged count ends at the data's
// end rather than allocating.
quint32 readBoundedCount(InStream &stream)
{
    qint32 count = 0;
    stream >> count;
    if (count < 0 || quint32(count) > Archive::kMaxStoredCount)
        throw std::runtime_error("Timeline count " + std::to_string(count) + " is out of range");
    return quint32(count);
}

TextPayload *textPayload(TimelineEl &content)
{
    return content.preset.type() == Timeline::kTextPreset ? content.preset.parametersAs<TextPayload>() : nullptr;
}

const TextPayload *textPayload(const TimelineEl &content)
{
    return content.preset.type() == Timeline::kTextPreset ? content.preset.parametersAs<TextPayload>() : nullptr;
}
} // namespace

Timeline::Timeline()
    : m_freeTextSlots(kTextSlotCount)
{
    m_freeTextSlots.set();
    m_look.setCompactFadeTime(0);
}

Timeline::~Timeline() = default;

// ---- Settings ---------------------------------------------------------------

void Timeline::setLength(qint32 value)
{
    const qint32 tens = value / 10;
    qint32 length = tens < 10 ? 100 : tens * 10;
    if (tens >= kMaxLength / 10 + 1 || length > kMaxLength)
        length = kMaxLength;
    m_properties.length = length;
}

void Timeline::setOptionBit(qint32 bit, bool on)
{
    const qint32 flags = m_options.optionFlags();
    m_options.setOptionFlags(on ? (flags | bit) : (flags & ~bit));
}

qint32 Timeline::timecodeFrameRate() const
{
    const quint8 source = m_options.timeSource();
    if (source < 100 || source > 111)
        return 0;
    switch (m_properties.timecodeFormat) {
    case 0:
        return 24;
    case 1:
        return 25;
    default:
        return 30;
    }
}

// ---- Element access ---------------------------------------------------------

TimelineFragment &Timeline::fragment(qint32 id)
{
    if (!m_elements.exists(id))
        throw std::runtime_error(kNoElement);
    return m_elements.at(id);
}

const TimelineFragment &Timeline::fragment(qint32 id) const
{
    if (!m_elements.exists(id))
        throw std::runtime_error(kNoElement);
    return m_elements.at(id);
}

bool Timeline::hasElement(qint32 id) const
{
    return m_elements.exists(id);
}

const TimelineFragment *Timeline::findElement(qint32 id) const
{
    return m_elements.exists(id) ? &m_elements.at(id) : nullptr;
}

const TimelineEl &Timeline::element(qint32 id) const
{
    return fragment(id).getTimelineEl();
}

std::pair<qint32, qint32> Timeline::elementStartEnd(qint32 id) const
{
    const TimelineFragment &f = fragment(id);
    return {f.startTime(), f.endTime()};
}

qint32 Timeline::elementFadeTime(qint32 id) const
{
    return fragment(id).fadeTime();
}

qint32 Timeline::elementReleaseTime(qint32 id) const
{
    return fragment(id).releaseTime();
}

qint32 Timeline::elementFrameArray(qint32 id) const
{
    return fragment(id).frameArray();
}

std::pair<qint32, qint32> Timeline::elementFadeTimes(qint32 id) const
{
    const TimelineFragment &f = fragment(id);
    const PresetVariant &preset = f.getTimelineEl().preset;
    if (const auto *level = preset.parametersAs<DaliLevelPayload>())
        return {Dali::fadeTimeMilliseconds(level->fadeTime), 0};
    if (const auto *colour = preset.parametersAs<DaliColourPayload>())
        return {Dali::fadeTimeMilliseconds(colour->fadeTime), 0};
    if (const auto *temperature = preset.parametersAs<DaliColourTemperaturePayload>())
        return {Dali::fadeTimeMilliseconds(temperature->fadeTime), 0};
    return {f.fadeTime(), f.releaseTime()};
}

QString Timeline::elementLabel(qint32 id) const
{
    const auto it = m_elementLabels.find(id);
    return it == m_elementLabels.end() ? QString() : it->second;
}

BitVector Timeline::elementTrackMask() const
{
    BitVector mask(std::size_t(m_elements.highestId() + 1));
    for (const auto &[time, point] : m_sequence) {
        for (const qint32 id : point.starts) {
            if (id >= 0 && std::size_t(id) < mask.size())
                mask.set(std::size_t(id));
        }
    }
    return mask;
}

BitVector Timeline::frameArrayMask(quint32 size) const
{
    BitVector mask(size);
    for (const TimelineFragment &f : m_elements) {
        const qint32 frameArray = f.frameArray();
        if (frameArray >= 0 && quint32(frameArray) < size && f.getTimelineEl().needsBuild())
            mask.set(std::size_t(frameArray));
    }
    return mask;
}

void Timeline::rowKeyTimes(const FixOrGroupKey &key, std::map<qint32, std::pair<qint32, qint32>> &out) const
{
    out.clear();
    for (const auto &[time, point] : m_sequence) {
        for (const qint32 id : point.starts) {
            if (m_elements.exists(id) && m_elements.at(id).hasTarget(key)) {
                out.try_emplace(time, -1, -1).first->second.first = id;
                break;
            }
        }
        for (const qint32 id : point.ends) {
            if (m_elements.exists(id) && m_elements.at(id).hasTarget(key)) {
                out.try_emplace(time, -1, -1).first->second.second = id;
                break;
            }
        }
    }
}

bool Timeline::usesRowKey(const FixOrGroupKey &key) const
{
    return std::any_of(m_elements.begin(), m_elements.end(),
                       [&](const TimelineFragment &f) { return f.hasTarget(key); });
}

void Timeline::forEachElement(const std::function<void(qint32)> &callback) const
{
    for (const auto &[time, point] : m_sequence) {
        for (const qint32 id : point.starts)
            callback(id);
    }
}

std::pair<qint32, qint32> Timeline::enclosingRange(qint32 time, const std::function<bool(qint32, bool)> &accept) const
{
    const auto rejects = [&](const SequencePoint &point) {
        for (const qint32 id : point.starts) {
            if (!accept(id, false))
                return true;
        }
        if (point.flag != -1 && !accept(point.flag, true))
            return true;
        return point.waypoint != -1 && !accept(point.waypoint, true);
    };
    qint32 from = 0;
    const auto firstAtOrAfter = m_sequence.lower_bound(time);
    for (auto it = std::make_reverse_iterator(firstAtOrAfter); it != m_sequence.rend(); ++it) {
        if (rejects(it->second)) {
            from = it->first;
            break;
        }
    }
    qint32 to = kNoTime;
    for (auto it = firstAtOrAfter; it != m_sequence.end(); ++it) {
        if (rejects(it->second)) {
            to = it->first;
            break;
        }
    }
    return {from, to};
}

qint32 Timeline::contentEnd() const
{
    return m_sequence.empty() ? 0 : m_sequence.rbegin()->first;
}

qint32 Timeline::contentEndOrDefault() const
{
    return m_sequence.empty() ? 1000 : m_sequence.rbegin()->first;
}

std::optional<std::vector<qint32>> Timeline::sequencePointAt(qint32 time) const
{
    const auto it = m_sequence.find(time);
    if (it == m_sequence.end())
        return std::nullopt;
    return it->second.starts;
}

qint32 Timeline::elementOfTextSlot(quint16 slot) const
{
    const auto it = m_textSlots.find(slot);
    return it == m_textSlots.end() ? -1 : it->second;
}

// ---- Element editing ----------------------------------------------------------

void Timeline::trackEnd(qint32 endBefore, bool startTouched, ChangeSet &changes) const
{
    if ((m_options.optionFlags() & kEndTracking) == 0)
        return;
    const qint32 endAfter = contentEnd();
    if (endAfter != endBefore)
        addKey(changes, timeKey(std::min(endBefore, endAfter)));
    if (startTouched)
        addKey(changes, timeKey(endAfter));
}

qint32 Timeline::addElement(const TimelineEl &content, qint32 start, qint32 end, qint32 fadeTime,
                            qint32 releaseTime, qint32 requestedId, qint32 frameArray, ChangeSet &changes)
{
    if (end > getLength())
        fatalError("Trap: 'end > properties.getLength()' is TRUE", __LINE__, QUELBY_SOURCE_PATH_);
    if (quint32(m_elements.size()) >= kMaxElements)
        throw std::runtime_error(kTooManyElements);
    if (start % 10 != 0 && m_sequence.find(start) == m_sequence.end())
        fatalError("Trap: 'start % 10' is TRUE", __LINE__, QUELBY_SOURCE_PATH_);
    if (end % 10 != 0 && m_sequence.find(end) == m_sequence.end())
        fatalError("Trap: 'end % 10' is TRUE", __LINE__, QUELBY_SOURCE_PATH_);

    TimelineEl stored = content;
    quint16 slot = kNoTextSlot;
    if (TextPayload *text = textPayload(stored)) {
        // Taken under a provisional owner; mapped to the real id below.
        slot = allocateTextSlot(-1);
        if (slot == kNoTextSlot)
            throw std::runtime_error(kTooManyTextElements);
        text->slot = slot;
    }

    const qint32 endBefore = contentEnd();
    auto element = std::make_unique<TimelineFragment>(stored, frameArray, start, end, fadeTime, releaseTime);
    const int id = m_elements.insert(std::move(element), requestedId);
    if (id < 0) {
        if (slot != kNoTextSlot)
            releaseTextSlot(slot);
        throw std::runtime_error(kTooManyElements);
    }
    if (slot != kNoTextSlot) {
        m_textSlots[slot] = id;
        addKey(changes, slotKey(slot));
    }
    addToSequence(id, start, end);
    addKey(changes, timeKey(start));
    addKey(changes, timeKey(end));
    if (stored.needsBuild())
        addKey(changes, frameKey(frameArray, id));
    trackEnd(endBefore, start == 0, changes);
    return id;
}

void Timeline::removeElement(qint32 id, ChangeSet &changes)
{
    const TimelineFragment &f = fragment(id);
    if (const TextPayload *text = textPayload(f.getTimelineEl())) {
        releaseTextSlot(text->slot);
        addKey(changes, slotKey(text->slot));
    }
    const qint32 endBefore = contentEnd();
    const qint32 start = f.startTime();
    removeFromSequence(id, start, f.endTime(), changes);
    trackEnd(endBefore, start == 0, changes);
    m_elements.erase(id);
    m_elementLabels.erase(id);
}

void Timeline::setElementContent(qint32 id, const TimelineEl &content, qint32 frameArray, ChangeSet &changes)
{
    TimelineFragment &f = fragment(id);
    TimelineEl stored = content;
    const TextPayload *oldText = textPayload(f.getTimelineEl());
    TextPayload *newText = textPayload(stored);
    if (oldText && newText) {
        newText->slot = oldText->slot;
        addKey(changes, slotKey(oldText->slot));
    } else if (newText) {
        const quint16 slot = allocateTextSlot(id);
        if (slot == kNoTextSlot)
            throw std::runtime_error(kTooManyTextElements);
        newText->slot = slot;
        addKey(changes, slotKey(slot));
    } else if (oldText) {
        const quint16 slot = oldText->slot;
        releaseTextSlot(slot);
        addKey(changes, slotKey(slot));
    }

    const bool stale = f.setContent(stored, frameArray);
    addKey(changes, timeKey(f.startTime()));
    addKey(changes, timeKey(f.endTime()));
    if (stale)
        invalidateElementFrames(id, f.frameArray(), changes);
}

void Timeline::linkElementRow(qint32 id, const FixOrGroupKey &key, ChangeSet &changes,
                              Archive::DatabaseId databaseId)
{
    TimelineFragment &f = fragment(id);
    f.addTarget(key);
    addKey(changes, timeKey(f.startTime()));
    addKey(changes, timeKey(f.endTime()));
    if (f.frameArray() != -1)
        invalidateElementFrames(id, f.frameArray(), changes, databaseId);
}

void Timeline::unlinkElementRow(qint32 id, const FixOrGroupKey &key, ChangeSet &changes,
                                Archive::DatabaseId databaseId)
{
    TimelineFragment &f = fragment(id);
    f.removeTarget(key);
    addKey(changes, timeKey(f.startTime()));
    addKey(changes, timeKey(f.endTime()));
    if (f.frameArray() != -1)
        invalidateElementFrames(id, f.frameArray(), changes, databaseId);
}

void Timeline::setElementLabel(qint32 id, const QString &label)
{
    fragment(id);
    if (label.isEmpty())
        m_elementLabels.erase(id);
    else
        m_elementLabels[id] = label;
}

void Timeline::invalidateElementFrames(qint32 id, qint32 frameArray, ChangeSet &changes,
                                       Archive::DatabaseId databaseId)
{
    fragment(id);
    if (frameArray >= 0 && Archive::getObjectInContext<FrameArray>(Archive::ObjectId(frameArray), databaseId)) {
        if (auto edited = Archive::editObject<FrameArray>(Archive::ObjectId(frameArray), databaseId))
            edited->renewUuid();
    }
    addKey(changes, frameKey(frameArray, id));
}

// ---- Rows, text slots ---------------------------------------------------------

qint32 Timeline::addSceneRow()
{
    const qint32 next = m_sceneRows.empty() ? 0 : m_sceneRows.back() + 1;
    if (next >= kSceneRowLimit)
        return -1;
    m_sceneRows.push_back(next);
    return next;
}

qint32 Timeline::lastSceneRow() const
{
    return m_sceneRows.empty() ? -1 : m_sceneRows.back();
}

void Timeline::insertSceneRow(qint32 number)
{
    QB_ASSERT(!m_sceneRows.empty());
    m_sceneRows.insert(m_sceneRows.end() - 1, number);
}

void Timeline::removeSceneRow(qint32 number)
{
    const auto it = std::find(m_sceneRows.begin(), m_sceneRows.end(), number);
    if (it != m_sceneRows.end())
        m_sceneRows.erase(it);
}

quint16 Timeline::allocateTextSlot(qint32 elementId)
{
    const std::size_t slot = m_freeTextSlots.find_first();
    if (slot == BitVector::npos || slot >= std::size_t(kTextSlotCount))
        return kNoTextSlot;
    m_freeTextSlots.reset(slot);
    m_textSlots[quint16(slot)] = elementId;
    return quint16(slot);
}

void Timeline::releaseTextSlot(quint16 slot)
{
    if (slot < m_freeTextSlots.size())
        m_freeTextSlots.set(slot);
    m_textSlots.erase(slot);
}

void Timeline::remapControllerReferences(const std::map<qint32, qint32> &map)
{
    for (TimelineFragment &f : m_elements) {
        const TimelineEl &content = f.getTimelineEl();
        if (content.linkedRows.empty())
            continue;
        const FixOrGroupKey &first = *content.linkedRows.begin();
        if (first.kind() != TimelineEl::kControllerTarget)
            continue;
        const auto it = map.find(qint32(first.number()));
        if (it != map.end())
            f.setContentReference(it->second);
    }
}

// ---- Sequence maintenance -----------------------------------------------------

Timeline::SequencePoint &Timeline::pointAt(qint32 time)
{
    return m_sequence[time];
}

void Timeline::erasePointIfEmpty(Sequence::iterator point)
{
    if (point != m_sequence.end() && point->second.isEmpty())
        m_sequence.erase(point);
}

void Timeline::addToSequence(qint32 id, qint32 start, qint32 end)
{
    if (m_sequence.find(start) == m_sequence.end())
        QB_TRAP(start % 10);
    pointAt(start).starts.push_back(id);
    if (m_sequence.find(end) == m_sequence.end())
        QB_TRAP(end % 10);
    pointAt(end).ends.push_back(id);
}

void Timeline::moveInSequence(bool isStart, qint32 id, qint32 oldTime, qint32 newTime, ChangeSet &changes)
{
    const qint32 endBefore = contentEnd();
    auto oldPoint = m_sequence.find(oldTime);
    QB_TRAP(oldPoint == m_sequence.end());
    std::vector<qint32> &oldList = isStart ? oldPoint->second.starts : oldPoint->second.ends;
    const auto found = std::find(oldList.begin(), oldList.end(), id);
    if (found != oldList.end())
        oldList.erase(found);
    if (m_sequence.find(newTime) == m_sequence.end())
        QB_TRAP(newTime % 10);
    SequencePoint &newPoint = pointAt(newTime);
    (isStart ? newPoint.starts : newPoint.ends).push_back(id);
    erasePointIfEmpty(m_sequence.find(oldTime));
    addKey(changes, timeKey(oldTime));
    addKey(changes, timeKey(newTime));
    trackEnd(endBefore, isStart && (oldTime == 0 || newTime == 0), changes);
}

void Timeline::removeFromSequence(qint32 id, qint32 start, qint32 end, ChangeSet &changes)
{
    const auto removeFrom = [&](qint32 time, bool isStart) {
        auto point = m_sequence.find(time);
        if (point == m_sequence.end())
            return;
        std::vector<qint32> &list = isStart ? point->second.starts : point->second.ends;
        const auto found = std::find(list.begin(), list.end(), id);
        if (found != list.end())
            list.erase(found);
        erasePointIfEmpty(point);
    };
    removeFrom(start, true);
    removeFrom(end, false);
    addKey(changes, timeKey(start));
    addKey(changes, timeKey(end));
}

void Timeline::markFlag(qint32 time, qint32 flagId, ChangeSet &changes)
{
    TimelineMarkerEditor::markFlag(m_sequence, time, flagId, changes);
}

void Timeline::markWaypoint(qint32 time, qint32 waypointId, ChangeSet &changes)
{
    TimelineMarkerEditor::markWaypoint(m_sequence, time, waypointId, changes);
}

void Timeline::clearFlag(qint32 time, ChangeSet &changes)
{
    TimelineMarkerEditor::clearFlag(m_sequence, time, changes);
}

void Timeline::clearWaypoint(qint32 time, ChangeSet &changes)
{
    TimelineMarkerEditor::clearWaypoint(m_sequence, time, changes);
}

void Timeline::markLoopEnd(ChangeSet &changes)
{
    TimelineMarkerEditor::markLoopEnd(m_sequence, m_abLoop, changes);
}

// ---- Element timing ------------------------------------------------------------

TimelineElementTiming Timeline::elementTiming()
{
    return TimelineElementTiming(TimelineElementParts{
        m_elements, m_sequence, m_properties.length,
        [this](bool isStart, qint32 id, qint32 oldTime, qint32 newTime, ChangeSet &changes) {
            moveInSequence(isStart, id, oldTime, newTime, changes);
        },
        [this](qint32 id, qint32 frameArray, ChangeSet &changes) { invalidateElementFrames(id, frameArray, changes); }});
}

// ---- Markers --------------------------------------------------------------------

TimelineMarkerEditor Timeline::markerEditor() const
{
    // The editor takes the fields by reference for its changing operations;
    // the const members below only call its queries.
    auto &self = const_cast<Timeline &>(*this);
    return TimelineMarkerEditor(TimelineMarkerParts{self.m_flags, self.m_flagNumbers, self.m_flagIds,
                                                    self.m_waypoints, self.m_waypointSections, self.m_abLoop,
                                                    self.m_sequence, m_properties.length});
}

qint32 Timeline::addFlag(qint32 time, qint32 flagId, ChangeSet &changes, quint32 userNumber)
{
    return markerEditor().addFlag(time, flagId, changes, userNumber);
}

bool Timeline::removeFlag(qint32 flagId, ChangeSet &changes)
{
    return markerEditor().removeFlag(flagId, changes);
}

bool Timeline::setFlagTime(qint32 flagId, qint32 time, ChangeSet &changes)
{
    return markerEditor().setFlagTime(flagId, time, changes);
}

void Timeline::setFlagName(qint32 flagId, const QString &name)
{
    markerEditor().setFlagName(flagId, name);
}

void Timeline::setFlagUserNumber(qint32 flagId, quint32 userNumber)
{
    markerEditor().setFlagUserNumber(flagId, userNumber);
}

bool Timeline::isFlagUserNumberUsed(quint32 userNumber) const
{
    return markerEditor().isFlagUserNumberUsed(userNumber);
}

QString Timeline::flagName(qint32 flagId) const
{
    return markerEditor().flagName(flagId);
}

qint32 Timeline::flagTime(qint32 flagId) const
{
    return markerEditor().flagTime(flagId);
}

quint32 Timeline::flagUserNumber(qint32 flagId) const
{
    return markerEditor().flagUserNumber(flagId);
}

qint32 Timeline::flagAtTime(qint32 time) const
{
    return markerEditor().flagAtTime(time);
}

qint32 Timeline::flagByUserNumber(quint32 userNumber) const
{
    return markerEditor().flagByUserNumber(userNumber);
}

std::map<qint32, QString> Timeline::flagNames() const
{
    return markerEditor().flagNames();
}

quint16 Timeline::addWaypointSection(quint32 start, quint32 end, quint16 sectionId, ChangeSet &changes)
{
    return markerEditor().addWaypointSection(start, end, sectionId, changes);
}

qint32 Timeline::addWaypoint(qint8 type, quint16 offset, qint32 time, quint16 sectionId, quint16 number,
                             ChangeSet &changes)
{
    return markerEditor().addWaypoint(type, offset, time, sectionId, number, changes);
}

bool Timeline::removeWaypoint(qint32 waypointId, ChangeSet &changes)
{
    return markerEditor().removeWaypoint(waypointId, changes);
}

bool Timeline::removeWaypointSection(quint16 sectionId, std::map<qint32, qint32> &removed, ChangeSet &changes)
{
    return markerEditor().removeWaypointSection(sectionId, removed, changes);
}

void Timeline::restoreWaypointSection(quint16 sectionId, const WaypointSection &section,
                                      const std::map<qint32, qint32> &entries, ChangeSet &changes)
{
    markerEditor().restoreWaypointSection(sectionId, section, entries, changes);
}

bool Timeline::setWaypointTime(qint32 waypointId, qint32 time, ChangeSet &changes)
{
    return markerEditor().setWaypointTime(waypointId, time, changes);
}

void Timeline::setWaypointType(qint32 waypointId, qint8 type)
{
    markerEditor().setWaypointType(waypointId, type);
}

void Timeline::setWaypointOffset(qint32 waypointId, quint16 offset)
{
    markerEditor().setWaypointOffset(waypointId, offset);
}

void Timeline::replaceWaypoints(const Markers &entries, const std::map<quint16, WaypointSection> &sections,
                                ChangeSet &changes)
{
    markerEditor().replaceWaypoints(entries, sections, changes);
}

qint32 Timeline::waypointTime(qint32 waypointId) const
{
    return markerEditor().waypointTime(waypointId);
}

qint8 Timeline::waypointType(qint32 waypointId) const
{
    return markerEditor().waypointType(waypointId);
}

quint16 Timeline::waypointOffset(qint32 waypointId) const
{
    return markerEditor().waypointOffset(waypointId);
}

bool Timeline::waypointSection(quint16 sectionId, WaypointSection &out) const
{
    return markerEditor().waypointSection(sectionId, out);
}

quint16 Timeline::sectionAtTime(qint32 time) const
{
    return markerEditor().sectionAtTime(time);
}

qint32 Timeline::waypointAtTime(qint32 time) const
{
    return markerEditor().waypointAtTime(time);
}

void Timeline::waypointFreeRange(qint32 time, qint32 &from, qint32 &to) const
{
    markerEditor().waypointFreeRange(time, from, to);
}

bool Timeline::waypointMoveRange(qint32 waypointId, qint32 &from, qint32 &to) const
{
    return markerEditor().waypointMoveRange(waypointId, from, to);
}

bool Timeline::hasWaypoint(qint8 type, quint16 offset) const
{
    return markerEditor().hasWaypoint(type, offset);
}

void Timeline::setAbLoopRegion(const AbLoopRegion &region, ChangeSet &changes)
{
    markerEditor().setAbLoopRegion(region, changes);
}

// ---- Storage ------------------------------------------------------------------

void Timeline::readElements(InStream &stream)
{
    m_freeTextSlots.set();
    m_textSlots.clear();
    const quint32 count = readBoundedCount(stream);
    for (quint32 i = 0; i < count; ++i) {
        auto element = std::make_unique<TimelineFragment>();
        stream.beginElement(TimelineFragment::kRecordTag);
        element->load(stream);
        stream.endElement(TimelineFragment::kRecordTag);

        // A slot beyond the slot set, or one an earlier element holds, has
        // no place: such an element gets the lowest free slot instead (none
        // when all are taken).
        std::optional<quint16> slot;
        TimelineEl content = element->getTimelineEl();
        if (TextPayload *text = textPayload(content)) {
            if (text->slot < kTextSlotCount && m_freeTextSlots.test(text->slot)) {
                slot = text->slot;
            } else {
                const std::size_t lowest = m_freeTextSlots.find_first();
                if (lowest != BitVector::npos && lowest < std::size_t(kTextSlotCount)) {
                    slot = quint16(lowest);
                    text->slot = *slot;
                    element->setContent(content, element->frameArray());
                }
            }
        }
        const int id = m_elements.insert(std::move(element));
        if (id < 0)
            continue; // beyond the element limit: dropped, its slot stays free
        if (slot) {
            m_textSlots[*slot] = id;
            m_freeTextSlots.reset(*slot);
        }
    }
}

void Timeline::readFlagIdentities(InStream &stream)
{
    const quint16 version = stream.version();
    const quint32 count = readBoundedCount(stream);
    if (version >= kFlagIdentityVersion) {
        for (quint32 i = 0; i < count; ++i) {
            qint32 flagId = 0;
            stream >> flagId;
            UserObjectId identity;
            stream.beginElement(UserObjectId::kRecordTag);
            identity.load(stream);
            stream.endElement(UserObjectId::kRecordTag);
            // A number outside the pool or already used gets a free one.
            if (identity.number() < 1 || identity.number() > quint32(kMaxFlags)
                || !m_flagNumbers.isFree(identity.number()))
                identity.setNumber(m_flagNumbers.takeNext());
            else
                m_flagNumbers.take(identity.number(), false);
            m_flagIds[flagId] = identity;
        }
        return;
    }

    for (quint32 i = 0; i < count; ++i) {
        qint32 flagId = 0;
        QString name;
        stream >> flagId >> name;
        UserObjectId identity;
        identity.setName(name);
        m_flagIds[flagId] = identity;
    }
    if (m_flags.size() > std::size_t(kMaxFlags))
        throw std::runtime_error(kTooManyFlags);
    quint32 number = 0;
    for (const Marker &flag : m_flags.get<ByTime>()) {
        ++number;
        m_flagIds[flag.id].setNumber(number);
        m_flagNumbers.take(number, false);
    }
}

void Timeline::readSceneRows(InStream &stream)
{
    m_sceneRows.clear();
    if (stream.version() >= kSceneRowsVersion) {
        Archive::readValue(stream, m_sceneRows);
        if (m_sceneRows.empty())
            addSceneRow();
        return;
    }
    std::set<qint32> rows;
    for (const TimelineFragment &f : m_elements) {
        const TimelineEl &content = f.getTimelineEl();
        if (TimelineEl::timelineElementCategory(quint32(content.preset.type())) != TimelineEl::kScene
            || content.linkedRows.empty())
            continue;
        const FixOrGroupKey &first = *content.linkedRows.begin();
        if (first.kind() == 5)
            rows.insert(qint32(first.number()));
    }
    m_sceneRows.assign(rows.begin(), rows.end());
    const qint32 next = m_sceneRows.empty() ? 0 : m_sceneRows.back() + 1;
    if (next < kSceneRowLimit)
        m_sceneRows.push_back(next);
}

void Timeline::load(InStream &stream)
{
    const quint16 version = stream.version();

    if (version >= kIdentityElementVersion) {
        stream.beginElement(UserObjectId::kRecordTag);
        m_id.load(stream);
        stream.endElement(UserObjectId::kRecordTag);
    } else {
        QString name;
        qint16 number = 0;
        stream >> name >> number;
        m_id = UserObjectId(quint32(qint32(number)), QString());
        m_id.setName(name);
    }

    m_playbackGroup = -1;
    if (version >= kPlaybackGroupVersion)
        stream >> m_playbackGroup;

    stream.beginElement(TimelineProperties::kRecordTag);
    readTimelineProperties(stream, m_properties);
    stream.endElement(TimelineProperties::kRecordTag);

    stream.beginElement(TimelineOptions::kRecordTag);
    m_options.load(stream);
    stream.endElement(TimelineOptions::kRecordTag);

    stream >> m_editsLocked;

    if (version >= kLookVersion) {
        stream.beginElement(Look::kTypeCode);
        m_look.load(stream);
        stream.endElement(Look::kTypeCode);
    }

    readElements(stream);
    if (version < kLookVersion && m_elements.size() == 1)
        m_look.setCompactFadeTime(m_elements.begin()->fadeTime() / 10);

    m_elementLabels.clear();
    if (version >= kElementLabelsVersion)
        Archive::readValue(stream, m_elementLabels);

    const quint32 flagCount = readBoundedCount(stream);
    for (quint32 i = 0; i < flagCount; ++i) {
        quint32 time = 0;
        qint32 flagId = 0;
        stream >> time >> flagId;
        m_flags.insert(Marker{qint32(time) / 10 * 10, flagId}); // on the grid, as markFlag needs
    }
    readFlagIdentities(stream);

    if (version >= kWaypointsVersion) {
        const quint32 waypointCount = readBoundedCount(stream);
        for (quint32 i = 0; i < waypointCount; ++i) {
            quint32 time = 0;
            qint32 waypointId = 0;
            stream >> time >> waypointId;
            m_waypoints.insert(Marker{qint32(time) / 10 * 10, waypointId});
        }
        stream.beginElement(StreamCode::Map);
        const quint32 sectionCount = readBoundedCount(stream);
        for (quint32 i = 0; i < sectionCount; ++i) {
            qint16 sectionId = 0;
            stream >> sectionId;
            stream.beginElement(WaypointSection::kRecordTag);
            m_waypointSections[quint16(sectionId)].load(stream);
            stream.endElement(WaypointSection::kRecordTag);
        }
        stream.endElement(StreamCode::Map);
    }

    if (version >= kAbLoopVersion) {
        stream.beginElement(AbLoopRegion::kRecordTag);
        m_abLoop.load(stream);
        stream.endElement(AbLoopRegion::kRecordTag);
    }

    if (version < kNoDroppedMapVersion) {
        std::map<qint16, qint32> dropped;
        Archive::readValue(stream, dropped);
    }

    readSceneRows(stream);
}

void Timeline::save(OutStream &stream) const
{
    stream.beginElement(UserObjectId::kRecordTag, true);
    m_id.save(stream);
    stream.endElement(UserObjectId::kRecordTag);
    stream << m_playbackGroup;

    stream.beginElement(TimelineProperties::kRecordTag, true);
    writeTimelineProperties(stream, m_properties);
    stream.endElement(TimelineProperties::kRecordTag);

    stream.beginElement(TimelineOptions::kRecordTag, true);
    m_options.save(stream);
    stream.endElement(TimelineOptions::kRecordTag);

    stream << m_editsLocked;

    stream.beginElement(Look::kTypeCode, true);
    m_look.save(stream);
    stream.endElement(Look::kTypeCode);

    // Elements in id order; a name travels under its element's position.
    std::map<qint32, QString> labels;
    stream << qint32(m_elements.size());
    qint32 position = 0;
    for (const TimelineFragment &f : m_elements) {
        stream.beginElement(TimelineFragment::kRecordTag, true);
        f.save(stream);
        stream.endElement(TimelineFragment::kRecordTag);
        const auto label = m_elementLabels.find(f.getId());
        if (label != m_elementLabels.end())
            labels.emplace(position, label->second);
        ++position;
    }
    Archive::writeValue(stream, labels);

    stream << qint32(m_flags.size());
    for (const Marker &flag : m_flags.get<ByTime>())
        stream << quint32(flag.time) << flag.id;
    stream << qint32(m_flagIds.size());
    for (const auto &[flagId, identity] : m_flagIds) {
        stream << flagId;
        stream.beginElement(UserObjectId::kRecordTag, true);
        identity.save(stream);
        stream.endElement(UserObjectId::kRecordTag);
    }

    stream << qint32(m_waypoints.size());
    for (const Marker &waypoint : m_waypoints.get<ByTime>())
        stream << quint32(waypoint.time) << waypoint.id;
    stream.beginElement(StreamCode::Map, true);
    stream << qint32(m_waypointSections.size());
    for (const auto &[sectionId, section] : m_waypointSections) {
        stream << qint16(sectionId);
        stream.beginElement(WaypointSection::kRecordTag, true);
        section.save(stream);
        stream.endElement(WaypointSection::kRecordTag);
    }
    stream.endElement(StreamCode::Map);

    stream.beginElement(AbLoopRegion::kRecordTag, true);
    m_abLoop.save(stream);
    stream.endElement(AbLoopRegion::kRecordTag);

    Archive::writeValue(stream, m_sceneRows);
}

int Timeline::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Timeline::clone() const
{
    auto copy = std::make_unique<Timeline>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

// ---- Load repair --------------------------------------------------------------

void Timeline::rebuildSequence(Archive::DatabaseId databaseId, ChangeSet &changes, ElementReport &report)
{
    m_sequence.clear();
    std::map<FixOrGroupKey, std::map<qint32, qint32>> occupancy;

    std::vector<qint32> ids;
    for (const TimelineFragment &f : m_elements)
        ids.push_back(f.getId());

    const auto dropElement = [&](qint32 id) {
        if (const TextPayload *text = textPayload(m_elements.at(id).getTimelineEl()))
            releaseTextSlot(text->slot);
        m_elements.erase(id);
        m_elementLabels.erase(id);
    };

    for (const qint32 id : ids) {
        TimelineFragment &e = m_elements.at(id);
        const TimelineEl &content = e.getTimelineEl();
        const qint32 type = content.preset.type();
        // Damaged input may hold times off the 10 ms grid: they are snapped
        // down rather than allowed to stop the program in addToSequence.
        if (e.startTime() % 10 != 0)
            e.setStart(e.startTime() / 10 * 10);
        if (e.endTime() % 10 != 0)
            e.setEnd(e.endTime() / 10 * 10);
        qint32 start = e.startTime();
        qint32 end = e.endTime();

        if (type == kMediaPreset) {
            const MediaPayload *media = content.preset.parametersAs<MediaPayload>();
            if (media && media->clip != quint32(-1)
                && !Archive::getObjectInContext<MediaClip>(Archive::ObjectId(media->clip), databaseId)) {
                debugPrintf("Element error, removing reference to invalid media clip\n");
                for (const FixOrGroupKey &key : content.linkedRows)
                    report[id].push_back({qint64(key.value()), kMediaPreset, start, end, 3});
                dropElement(id);
                continue;
            }
        }

        std::set<FixOrGroupKey> removal;
        const std::set<FixOrGroupKey> targets = content.linkedRows;
        for (const FixOrGroupKey &key : targets) {
            std::map<qint32, qint32> &occupied = occupancy[key];
            const auto next = occupied.lower_bound(start);
            if (next != occupied.begin()) {
                const auto previous = std::prev(next);
                if (start < previous->second) {
                    const bool moves = previous->second < end;
                    report[id].push_back({qint64(key.value()), type, start, end, moves ? 0 : 2});
                    if (moves) {
                        debugPrintf("Fragment error, moving start time to align with end of previous element\n");
                        start = previous->second;
                        e.setStart(start);
                    } else {
                        debugPrintf("Fragment error, need to remove element\n");
                        removal.insert(key);
                    }
                }
            }
            if (next != occupied.end()) {
                if (next->first == start) {
                    const bool moves = next->second < end;
                    report[id].push_back({qint64(key.value()), type, start, end, moves ? 0 : 2});
                    if (moves) {
                        debugPrintf("Fragment error, moving start time to align with end of previous element\n");
                        start = next->second;
                        e.setStart(start);
                    } else {
                        debugPrintf("Fragment error, need to remove element\n");
                        removal.insert(key);
                    }
                } else if (next->first > start && next->first < end) {
                    report[id].push_back({qint64(key.value()), type, start, end, 1});
                    e.setEnd(next->first);
                    end = e.endTime();
                    debugPrintf("Fragment error, moving end time to align with next element\n");
                }
            }
            occupied.try_emplace(start, end);
        }

        if (!removal.empty()) {
            for (const FixOrGroupKey &key : removal)
                e.removeTarget(key);
            if (e.getTimelineEl().linkedRows.empty()) {
                dropElement(id);
                continue;
            }
        }

        addToSequence(id, start, end);
        addKey(changes, timeKey(start));
        addKey(changes, timeKey(end));
        if (e.getTimelineEl().needsBuild())
            addKey(changes, frameKey(e.frameArray(), id));
        else if (const TextPayload *text = textPayload(e.getTimelineEl()))
            addKey(changes, slotKey(text->slot));
    }

    for (const Marker &flag : m_flags.get<ByTime>())
        markFlag(flag.time, flag.id, changes);
    for (const Marker &waypoint : m_waypoints.get<ByTime>())
        markWaypoint(waypoint.time, waypoint.id, changes);
    markLoopEnd(changes);
}

void repairTimelines(Archive::DatabaseId databaseId, std::map<quint32, Timeline::ChangeSet> &changes,
                     std::map<quint32, Timeline::ElementReport> &reports)
{
    Archive::ArrayEditor<Timeline> timelines = Archive::arrayEditor(Timeline::kArrayId, databaseId);
    while (timelines.next()) {
        const quint32 number = timelines.current()->objectId();
        Archive::ObjectPtr<Timeline> timeline = timelines.edit();
        if (!timeline)
            continue;
        Timeline::ElementReport report;
        timeline->rebuildSequence(databaseId, changes[number], report);
        if (!report.empty())
            reports[number] = std::move(report);
        // The companion cue list is rebuilt from the timeline later; one that
        // is missing has nothing to empty.
        if (auto cuelist = Archive::editObject<Cuelist>(number, databaseId))
            cuelist->cues().clear();
    }
}
