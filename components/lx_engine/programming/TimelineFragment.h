#pragma once

// One element of a timeline: its times, what it plays (a TimelineEl) and the
// frame array built for it. Times are milliseconds; 0x7FFFFFFF means unset.
// The timeline keeps its elements in a sortvector (ordered by id) and keeps
// its time index in step with the operations here, which act on the element
// alone.
//
// Stored form (inside the element kRecordTag that the timeline opens):
//   uint32 start, uint32 end, uint32 fade, uint32 release (streams before
//   201: a start negative as int32 reads as 0)
//   the content inside an element tagged TimelineEl (193)
//   int32 frame array, int32 build value
// The id is not stored.
//
// Thread: that of the owning timeline.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/TimelineEl.h"
#include "zephon_core/containers/sortvector.h"

#include <memory>

class InStream;
class OutStream;

class TimelineFragment;
// The stored fields (times, content, frame array, build value); the id and
// the list links take no part.
LX_ENGINE_EXPORT bool operator==(const TimelineFragment &a, const TimelineFragment &b);

class LX_ENGINE_EXPORT TimelineFragment : public sortvector_el
{
public:
    static constexpr int kRecordTag = 196;
    static constexpr qint32 kUnsetTime = 0x7FFFFFFF;
    static constexpr qint32 kDefaultBuildValue = 30;

    TimelineFragment() = default;
    TimelineFragment(const TimelineEl &content, qint32 frameArray, qint32 start, qint32 end, qint32 fadeTime,
                     qint32 releaseTime);

    // A copy with the same id, times, content, frame array and build value.
    std::unique_ptr<sortvector_el> clone() const override;

    qint32 startTime() const { return m_startTime; }
    qint32 endTime() const { return m_endTime; }
    // "Set Timeline Element Fade Time".
    qint32 fadeTime() const { return m_fadeTime; }
    // After the end; "Set Timeline Element Release Time".
    qint32 releaseTime() const { return m_releaseTime; }
    const TimelineEl &getTimelineEl() const { return m_content; }
    // Object number of the element's frame array (array 9); -1 none.
    qint32 frameArray() const { return m_frameArray; }
    // Carried unchanged.
    qint32 buildValue() const { return m_buildValue; }

    // The start becomes `start`; the end moves by the same amount.
    void moveTo(qint32 start);
    void setStart(qint32 start) { m_startTime = start; }
    // Sets the end and fits the step fades of a Random, Chase or 2D Chase
    // preset into the new duration: a fade whose steps no longer fit is
    // shortened so that they do.
    void setEnd(qint32 end);
    void setFadeTime(qint32 fadeTime) { m_fadeTime = fadeTime; }
    void setReleaseTime(qint32 releaseTime) { m_releaseTime = releaseTime; }

    // Copies `content` in and answers whether the element's built frames are
    // stale: for the same preset type, when it has a frame array and the
    // presets differ for building; for a new type other than -1, the frame
    // array becomes `frameArray` and they are stale when that is not -1; for
    // type -1 never.
    bool setContent(const TimelineEl &content, qint32 frameArray);
    void setContentReference(qint32 reference) { m_content.reference = reference; }

    // The content's targets. addTarget ignores a key already present.
    void addTarget(const FixOrGroupKey &key) { m_content.linkedRows.insert(key); }
    void removeTarget(const FixOrGroupKey &key) { m_content.linkedRows.erase(key); }
    bool hasTarget(const FixOrGroupKey &key) const { return m_content.linkedRows.count(key) != 0; }
    // True when the two elements have a target in common.
    bool sharesTargets(const TimelineFragment &other) const;

    // The fields inside the owner's element. Stream errors pass on.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const TimelineFragment &a, const TimelineFragment &b);

private:
    qint32 m_startTime = kUnsetTime;
    qint32 m_endTime = kUnsetTime;
    qint32 m_fadeTime = kUnsetTime;
    qint32 m_releaseTime = kUnsetTime;
    TimelineEl m_content;
    qint32 m_frameArray = -1;
    qint32 m_buildValue = kDefaultBuildValue;
};
