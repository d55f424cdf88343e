#pragma once

// Usage record of kind 22 (object 22 of array 37): the timelines: user numbers, what their elements
// refer to, their users, scenes and time sources. Part of the where-used index of the open project;
// it is never saved (load and save do nothing) and is rebuilt each time the project is opened. Read
// it through UsageTracker::record, change it only on the copy UsageTracker::editRecord gives inside
// an edit transaction. Every member is a value that clone copies deeply; members hold object
// numbers and keys, never pointers into the project. A default-constructed record is the fresh
// state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/ReferenceCounts.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <cstddef>
#include <map>
#include <memory>
#include <utility>

class LX_ENGINE_EXPORT TimelineUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 22;
    // Bits of a new set of timelinesByTimeSource.
    static constexpr std::size_t kTimeSourceBitsetSize = 1000;

    // Output targets of a media clip: first, targets of kinds 10, 13, 14 and
    // 15; second, targets of kind 19.
    using OutputCounts = std::pair<qint32, qint32>;

    TimelineUsage() = default;
    ~TimelineUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // User numbers of the timelines (array 14).
    NumberPool timelineNumbers{UsageTracker::kNumberPoolCapacity};
    // Element target key (kind byte, two bytes of number, further bytes) -> timeline -> element
    // indexes.
    std::map<quint64, UsageTracker::ElementsByTimeline> elementsByTarget;
    // Composition an element refers to -> timeline -> element indexes (references of -1 not
    // entered).
    std::map<qint32, UsageTracker::ElementsByTimeline> elementsByLink;
    // Custom preset -> timeline -> element indexes (type 206).
    std::map<qint32, UsageTracker::ElementsByTimeline> customPresetElements;
    // DALI-scene number -> timeline -> element indexes (type 301).
    std::map<qint32, UsageTracker::ElementsByTimeline> daliSceneElements;
    // DMX recording -> timeline -> element indexes (type 15).
    std::map<qint32, UsageTracker::ElementsByTimeline> dmxRecordingElements;
    // Font data -> timeline -> element indexes (type 208).
    std::map<qint32, UsageTracker::ElementsByTimeline> fontElements;
    // Media clip -> timeline -> element indexes (type 200).
    std::map<qint32, UsageTracker::ElementsByTimeline> mediaClipElements;
    // Static scene -> timeline -> element indexes (type 100).
    std::map<qint32, UsageTracker::ElementsByTimeline> staticSceneElements;
    // Media clip -> output target number -> counts.
    std::map<qint32, std::map<quint32, OutputCounts>> mediaClipOutputCounts;
    // Timeline -> counts by target number of its element targets of kind 5.
    std::map<qint32, UsageTracker::ReferenceCounts<quint32>> kind5TargetCounts;
    // Users of timelines.
    UsageTracker::UsersMap users;
    // Timeline -> the scene (kind 1 or 2) that refers to it; the first scene entered stays.
    std::map<qint32, qint32> sceneOfTimeline;
    // Time-source value -> bitset (made with kTimeSourceBitsetSize bits) of timelines.
    std::map<quint8, UsageTracker::UsageBitset> timelinesByTimeSource;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const TimelineUsage &a, const TimelineUsage &b);
};
