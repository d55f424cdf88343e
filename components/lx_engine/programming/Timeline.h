#pragma once

// A timeline of the programming (array 14): a time axis of fixed length on
// which elements (TimelineFragment) are placed on rows, with its markers
// (flags, waypoints in sections, an A/B loop region) and the settings that
// decide how it is clocked and played.
//
// Times are int32 milliseconds. Every time that becomes a point of the
// sequence lies on a 10 ms grid; a timeline is at most 24 hours long.
//
// The sequence (time -> SequencePoint) indexes everything on the timeline by
// time. It is never stored: after loading it is empty until rebuildSequence
// (run for every timeline by repairTimelines) has rebuilt it; nothing else
// may use a freshly loaded timeline before that.
//
// Change sets: every editing operation adds keys to the caller's ordered set
// naming what it changed; the kind is in the top four bits (see the key
// builders below).
//
// Stored form (writer: the current form; the reader accepts every version
// back to the oldest, see Timeline.cpp for the gates):
//   "UserObjectId" (441) {number, name}; int32 playback group;
//   "TimelineProperties" (102) {...}; "TimelineOptions" (175) {...};
//   bool edits locked; "Look" (173) {...};
//   int32 element count, per element in id order "TimelineFragment" (196);
//   "map" (8) {int32 count, per name int32 element position, QString name};
//   int32 flag count, per flag in time order uint32 time, int32 flag id;
//   int32 count, per flag id int32 id, "UserObjectId" (441) {number, name};
//   int32 waypoint-entry count, per entry uint32 time, int32 id;
//   "map" (8) {int32 count, per section int16 id, "WaypointSection" (332)};
//   "AbLoopRegion" (623) {start, end};
//   "vector" (6) {int32 count, int32 scene row per row}.
// Element ids are not stored: the reader gives the elements ids 0, 1, 2 ...
// in stored order, and element names travel keyed by that position.
//
// Failures: an element id not in use throws std::runtime_error "element
// doesn't exist"; the element and text-slot limits throw runtime errors with
// fixed texts; broken caller preconditions (times off the 10 ms grid, an end
// beyond the length) end the program through fatalError.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction. No locks of its own.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/AbLoopRegion.h"
#include "components/lx_engine/programming/Look.h"
#include "components/lx_engine/programming/NumberPool.h"
#include "components/lx_engine/programming/TimelineEl.h"
#include "components/lx_engine/programming/TimelineFragment.h"
#include "components/lx_engine/programming/TimelineOptions.h"
#include "components/lx_engine/programming/TimelineProperties.h"
#include "components/lx_engine/programming/WaypointSection.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/containers/sortvector.h"
#include "zephon_core/util/BitVector.h"

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <QtCore/QString>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class TimelineElementTiming;
class TimelineMarkerEditor;

class LX_ENGINE_EXPORT Timeline : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 110;
    static constexpr Archive::ArrayId kArrayId = 14;

    // Element table: 256 id slots at first, growing by 256, at most 16384.
    static constexpr quint32 kMaxElements = 16384;
    static constexpr quint32 kElementGrowth = 256;
    static constexpr int kTextSlotCount = 100;
    static constexpr quint16 kNoTextSlot = 0xFFFF;
    static constexpr qint32 kMaxLength = 86400000; // 24 hours
    static constexpr qint32 kNoTime = 0x7FFFFFFF;
    static constexpr int kSceneRowLimit = 1024;    // rows are 0 to 1023
    static constexpr qint32 kMaxFlags = 99999;

    // Preset types the timeline treats specially.
    static constexpr qint32 kScenePreset = 100;
    static constexpr qint32 kMediaPreset = 200;
    static constexpr qint32 kTextPreset = 208;

    // Option bits of TimelineOptions::optionFlags.
    static constexpr qint32 kHoldingAtEnd = 0x02;
    static constexpr qint32 kLooping = 0x04;
    static constexpr qint32 kAutoReleaseAtEnd = 0x08;
    static constexpr qint32 kTimecodeReleaseRealTime = 0x10;
    static constexpr qint32 kEndTracking = 0x20;
    static constexpr qint32 kMusicEnabled = 0x40;

    // The keys an editing operation adds to the caller's change set.
    using ChangeSet = std::set<quint32>;
    // Frame array (kind 1, 28-bit object number).
    static quint32 frameArrayKey(quint32 frameArray) { return (1u << 28) | (frameArray & 0x0FFFFFFFu); }
    // A time in ms (kind 2, masked to 28 bits).
    static quint32 timeKey(qint32 time) { return (2u << 28) | (quint32(time) & 0x0FFFFFFFu); }
    // Stale frames of an element (kind 3): frame array in bits 16-27, id in 0-15.
    static quint32 frameKey(qint32 frameArray, qint32 id)
    {
        return (3u << 28) | ((quint32(frameArray) & 0x0FFFu) << 16) | (quint32(id) & 0xFFFFu);
    }
    // A dynamic-text slot (kind 4).
    static quint32 slotKey(quint16 slot) { return (4u << 28) | slot; }
    // The time key variant some callers ask for (kind 5).
    static quint32 altTimeKey(qint32 time) { return (5u << 28) | (quint32(time) & 0x0FFFFFFFu); }
    static void addKey(ChangeSet &changes, quint32 key) { changes.insert(key); }

    // One point of the sequence. It exists exactly while one of its members
    // is not empty.
    struct LX_ENGINE_EXPORT SequencePoint
    {
        std::vector<qint32> starts; // element ids starting here, in order added
        std::vector<qint32> ends;   // element ids ending here
        qint32 flag = -1;           // flag id, -1 none
        qint32 waypoint = -1;       // waypoint id, -1 none
        qint32 loopStart = kNoTime; // the loop's start when the loop ends here
        bool isEmpty() const
        {
            return starts.empty() && ends.empty() && flag == -1 && waypoint == -1 && loopStart == kNoTime;
        }
        friend bool operator==(const SequencePoint &, const SequencePoint &) = default;
    };
    using Sequence = std::map<qint32, SequencePoint>;

    // A flag or waypoint entry: its time and id; a container of them holds
    // no two entries with the same time or the same id.
    struct Marker
    {
        qint32 time = 0;
        qint32 id = 0;
        friend bool operator==(const Marker &, const Marker &) = default;
    };
    struct ByTime {};
    struct ById {};
    using Markers = boost::multi_index_container<
        Marker,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_unique<boost::multi_index::tag<ByTime>,
                                               boost::multi_index::member<Marker, qint32, &Marker::time>>,
            boost::multi_index::ordered_unique<boost::multi_index::tag<ById>,
                                               boost::multi_index::member<Marker, qint32, &Marker::id>>>>;

    // A report entry of the load repair. Codes: 0 start moved to the end of
    // an earlier element, 1 end moved to the start of a later one, 2 the
    // target was removed from the element, 3 the element was removed because
    // its media clip is missing.
    struct RepairReportEntry
    {
        qint64 targetKey = 0;
        qint32 presetType = -1;
        qint32 start = 0;
        qint32 end = 0;
        qint32 code = 0;
        friend bool operator==(const RepairReportEntry &, const RepairReportEntry &) = default;
    };
    // Element id -> what the repair did to it.
    using ElementReport = std::map<qint32, std::vector<RepairReportEntry>>;

    // A new timeline: no elements (256 free ids), no rows, every text slot
    // free, the loop unset; the look's compact fade time is 0.
    Timeline();
    // A deep copy: every element cloned with its id, the sequence included.
    Timeline(const Timeline &other) = default;
    Timeline &operator=(const Timeline &other) = default;
    ~Timeline() override;

    // ---- Settings ------------------------------------------------------------

    const UserObjectId &identity() const { return m_id; }
    quint32 number() const { return m_id.number(); }
    void setNumber(quint32 number) { m_id.setNumber(number); }
    const QString &name() const { return m_id.name(); }
    void setName(const QString &name) { m_id.setName(name); }
    // Object number of the playback group (array 54); -1 none.
    qint32 playbackGroup() const { return m_playbackGroup; }
    void setPlaybackGroup(qint32 group) { m_playbackGroup = group; }
    const TimelineProperties &properties() const { return m_properties; }
    TimelineProperties &properties() { return m_properties; }
    const TimelineOptions &options() const { return m_options; }
    TimelineOptions &options() { return m_options; }
    bool editsLocked() const { return m_editsLocked; }
    void setEditsLocked(bool locked) { m_editsLocked = locked; }
    const Look &look() const { return m_look; }
    Look &look() { return m_look; }

    qint32 getLength() const { return m_properties.length; }
    // value / 10 (toward zero); below 10 gives 100 ms, otherwise x 10; capped
    // at 24 hours.
    void setLength(qint32 value);
    void setHoldingAtEnd(bool on) { setOptionBit(kHoldingAtEnd, on); }
    void setLooping(bool on) { setOptionBit(kLooping, on); }
    void setAutoReleaseAtEnd(bool on) { setOptionBit(kAutoReleaseAtEnd, on); }
    // 0 unless the time source is a timecode bus (100-111); then 24 for
    // timecode format 0, 25 for 1, 30 otherwise.
    qint32 timecodeFrameRate() const;

    // ---- Element editing -----------------------------------------------------

    // Adds an element and answers its id. `requestedId` -1 takes the lowest
    // free id, otherwise it must be free. Precondition: end <= length, start
    // and end on the 10 ms grid (fatal otherwise). Throws std::runtime_error
    // "Unable to create any more elements on timeline" at 16384 elements and
    // "Unable to create any more dynamic text elements on timeline" for a
    // Text element when every slot is taken; the timeline is then unchanged.
    qint32 addElement(const TimelineEl &content, qint32 start, qint32 end, qint32 fadeTime, qint32 releaseTime,
                      qint32 requestedId, qint32 frameArray, ChangeSet &changes);
    void removeElement(qint32 id, ChangeSet &changes);
    // Replaces the content; `frameArray` is the frame array the element uses
    // when the preset type changes. Throws the dynamic-text message when a
    // new Text element finds no free slot (nothing changes then).
    void setElementContent(qint32 id, const TimelineEl &content, qint32 frameArray, ChangeSet &changes);
    // Adds or removes one target of element `id` and adds the element's
    // start and end keys; an element that uses a frame array has its frames
    // invalidated in `databaseId` (the database this timeline belongs to,
    // which need not be the current one while a project is being loaded).
    void linkElementRow(qint32 id, const FixOrGroupKey &key, ChangeSet &changes,
                        Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
    void unlinkElementRow(qint32 id, const FixOrGroupKey &key, ChangeSet &changes,
                          Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
    // An empty name erases the entry.
    void setElementLabel(qint32 id, const QString &label);
    // Gives the frame array `frameArray` (array 9) of the current database a
    // fresh change stamp when it exists and adds the element's key 3. Needs
    // an open edit transaction when the frame array exists.
    void invalidateElementFrames(qint32 id, qint32 frameArray, ChangeSet &changes,
                                 Archive::DatabaseId databaseId = Archive::kCurrentDatabase);

    // Moving and resizing elements, their fade and release times and the
    // limits that neighbouring elements set (TimelineElementTiming.h):
    //   timeline.elementTiming().setElementEnd(id, end, changes);
    // The helper works on this timeline's fields; it must not outlive it.
    TimelineElementTiming elementTiming();

    // ---- Element queries -----------------------------------------------------

    const TimelineEl &element(qint32 id) const;
    bool hasElement(qint32 id) const;
    const TimelineFragment *findElement(qint32 id) const;
    std::pair<qint32, qint32> elementStartEnd(qint32 id) const;
    qint32 elementFadeTime(qint32 id) const;
    qint32 elementReleaseTime(qint32 id) const;
    qint32 elementFrameArray(qint32 id) const;
    // (fade, release) in ms; for the DALI command types 300-303 the DALI
    // fade-time code of the payload in ms and 0.
    std::pair<qint32, qint32> elementFadeTimes(qint32 id) const;
    QString elementLabel(qint32 id) const;
    const std::map<qint32, QString> &elementLabels() const { return m_elementLabels; }
    const sortvector<TimelineFragment> &elements() const { return m_elements; }
    // Highest id in use + 1 bits: the ids listed as starting at some point.
    BitVector elementTrackMask() const;
    // `size` bits: the frame array numbers below `size` of elements whose
    // content needs pre-built frames.
    BitVector frameArrayMask(quint32 size) const;
    // time -> (element starting there, element ending there) holding `key`;
    // -1 for a half no element fills. The map is cleared first.
    void rowKeyTimes(const FixOrGroupKey &key, std::map<qint32, std::pair<qint32, qint32>> &out) const;
    bool usesRowKey(const FixOrGroupKey &key) const;
    // Once per element in start-time order (ids at one time in the order
    // they were added).
    void forEachElement(const std::function<void(qint32)> &callback) const;
    // (from, to) around `time`: the nearest points before and from `time`
    // holding an item the predicate rejects (value, isMarker); 0 and
    // kNoTime when there is none.
    std::pair<qint32, qint32> enclosingRange(qint32 time, const std::function<bool(qint32, bool)> &accept) const;
    // Time of the last sequence point; 0 (or 1000) when there is none.
    qint32 contentEnd() const;
    qint32 contentEndOrDefault() const;
    // The starts of the point at exactly `time`.
    std::optional<std::vector<qint32>> sequencePointAt(qint32 time) const;
    const Sequence &sequence() const { return m_sequence; }
    qint32 elementOfTextSlot(quint16 slot) const;

    // ---- Rows, text slots ----------------------------------------------------

    const std::vector<qint32> &sceneRows() const { return m_sceneRows; }
    // Appends last + 1 (0 for none) and answers it; -1 (nothing appended)
    // when that would be 1024 or more.
    qint32 addSceneRow();
    qint32 lastSceneRow() const;
    // Inserts just before the last row. Precondition: at least one row.
    void insertSceneRow(qint32 number);
    void removeSceneRow(qint32 number);

    // The lowest free slot, mapped to `elementId`; kNoTextSlot when none.
    quint16 allocateTextSlot(qint32 elementId);
    void releaseTextSlot(quint16 slot);
    const std::map<quint16, qint32> &textSlots() const { return m_textSlots; }
    const BitVector &freeTextSlots() const { return m_freeTextSlots; }

    // Elements whose first target is a controller (kind 10) and whose
    // controller number the map holds get the mapped value as reference.
    void remapControllerReferences(const std::map<qint32, qint32> &map);

    // ---- Markers ---------------------------------------------------------------
    // Flags, waypoints and the A/B loop; TimelineMarkerEditor.h tells what
    // each operation does (these forward to it).

    qint32 addFlag(qint32 time, qint32 flagId, ChangeSet &changes, quint32 userNumber = 0);
    bool removeFlag(qint32 flagId, ChangeSet &changes);
    bool setFlagTime(qint32 flagId, qint32 time, ChangeSet &changes);
    void setFlagName(qint32 flagId, const QString &name);
    void setFlagUserNumber(qint32 flagId, quint32 userNumber);
    bool isFlagUserNumberUsed(quint32 userNumber) const;
    QString flagName(qint32 flagId) const;
    qint32 flagTime(qint32 flagId) const;
    quint32 flagUserNumber(qint32 flagId) const;
    qint32 flagAtTime(qint32 time) const;
    qint32 flagByUserNumber(quint32 userNumber) const;
    std::map<qint32, QString> flagNames() const;
    quint16 addWaypointSection(quint32 start, quint32 end, quint16 sectionId, ChangeSet &changes);
    qint32 addWaypoint(qint8 type, quint16 offset, qint32 time, quint16 sectionId, quint16 number,
                       ChangeSet &changes);
    bool removeWaypoint(qint32 waypointId, ChangeSet &changes);
    bool removeWaypointSection(quint16 sectionId, std::map<qint32, qint32> &removed, ChangeSet &changes);
    void restoreWaypointSection(quint16 sectionId, const WaypointSection &section,
                                const std::map<qint32, qint32> &entries, ChangeSet &changes);
    bool setWaypointTime(qint32 waypointId, qint32 time, ChangeSet &changes);
    void setWaypointType(qint32 waypointId, qint8 type);
    void setWaypointOffset(qint32 waypointId, quint16 offset);
    void replaceWaypoints(const Markers &entries, const std::map<quint16, WaypointSection> &sections,
                          ChangeSet &changes);
    qint32 waypointTime(qint32 waypointId) const;
    qint8 waypointType(qint32 waypointId) const;
    quint16 waypointOffset(qint32 waypointId) const;
    bool waypointSection(quint16 sectionId, WaypointSection &out) const;
    quint16 sectionAtTime(qint32 time) const;
    qint32 waypointAtTime(qint32 time) const;
    void waypointFreeRange(qint32 time, qint32 &from, qint32 &to) const;
    bool waypointMoveRange(qint32 waypointId, qint32 &from, qint32 &to) const;
    bool hasWaypoint(qint8 type, quint16 offset) const;
    void setAbLoopRegion(const AbLoopRegion &region, ChangeSet &changes);


    const Markers &flags() const { return m_flags; }
    const NumberPool &flagNumbers() const { return m_flagNumbers; }
    const std::map<qint32, UserObjectId> &flagIds() const { return m_flagIds; }
    const Markers &waypoints() const { return m_waypoints; }
    const std::map<quint16, WaypointSection> &waypointSections() const { return m_waypointSections; }
    const AbLoopRegion &abLoop() const { return m_abLoop; }

    // ---- Sequence maintenance ------------------------------------------------

    // Lists `id` at its start and end points, creating them (fatal for a
    // created point off the 10 ms grid).
    void addToSequence(qint32 id, qint32 start, qint32 end);
    // Moves `id` from the start (or end) list at `oldTime` to that at
    // `newTime`. Precondition: a point at oldTime (fatal otherwise).
    void moveInSequence(bool isStart, qint32 id, qint32 oldTime, qint32 newTime, ChangeSet &changes);
    void removeFromSequence(qint32 id, qint32 start, qint32 end, ChangeSet &changes);
    // Set the flag / waypoint of the point at `time`, creating it (fatal off
    // the grid); clear resets it and removes an emptied point.
    void markFlag(qint32 time, qint32 flagId, ChangeSet &changes);
    void markWaypoint(qint32 time, qint32 waypointId, ChangeSet &changes);
    void clearFlag(qint32 time, ChangeSet &changes);
    void clearWaypoint(qint32 time, ChangeSet &changes);
    // Marks the loop end with the loop start when both are set.
    void markLoopEnd(ChangeSet &changes);

    // ---- Storage and load repair ---------------------------------------------

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Rebuilds the sequence of a freshly loaded timeline: removes elements
    // whose media clip (array 7 of `databaseId`) is missing, resolves
    // overlaps of elements sharing targets, and marks flags, waypoints and
    // the loop end. What it changed goes into `report`.
    void rebuildSequence(Archive::DatabaseId databaseId, ChangeSet &changes, ElementReport &report);

private:
    void setOptionBit(qint32 bit, bool on);
    // The marker operations over this timeline's marker fields. Queries use
    // it on a const timeline too: they change nothing.
    TimelineMarkerEditor markerEditor() const;
    TimelineFragment &fragment(qint32 id);
    const TimelineFragment &fragment(qint32 id) const;
    SequencePoint &pointAt(qint32 time);
    void erasePointIfEmpty(Sequence::iterator point);
    void trackEnd(qint32 endBefore, bool startTouched, ChangeSet &changes) const;
    void readElements(InStream &stream);
    void readFlagIdentities(InStream &stream);
    void readSceneRows(InStream &stream);

    UserObjectId m_id;
    qint32 m_playbackGroup = -1;
    TimelineProperties m_properties;
    TimelineOptions m_options;
    bool m_editsLocked = false;
    Look m_look;
    sortvector<TimelineFragment> m_elements{kMaxElements, kElementGrowth, kElementGrowth};
    std::map<qint32, QString> m_elementLabels;
    Markers m_flags;
    NumberPool m_flagNumbers{quint32(NumberPool::kDefaultSize)};
    std::map<qint32, UserObjectId> m_flagIds;
    Markers m_waypoints;
    std::map<quint16, WaypointSection> m_waypointSections;
    AbLoopRegion m_abLoop;
    std::vector<qint32> m_sceneRows;
    Sequence m_sequence;
    std::map<quint16, qint32> m_textSlots;
    BitVector m_freeTextSlots;
};

// The timeline load repair: rebuilds the sequence of every timeline of array
// 14 in the edit view of `databaseId` (an edit transaction must be open),
// collecting each timeline's change set in `changes` and non-empty element
// reports in `reports` (both by timeline object number), and empties each
// timeline's companion cue list (array 15, same number). A missing cue list
// is skipped.
LX_ENGINE_EXPORT void repairTimelines(Archive::DatabaseId databaseId, std::map<quint32, Timeline::ChangeSet> &changes,
                                      std::map<quint32, Timeline::ElementReport> &reports);
