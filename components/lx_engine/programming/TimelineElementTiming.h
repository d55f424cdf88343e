#pragma once

// The moving and resizing of a timeline's elements. It keeps the rules that
// two elements sharing a target never overlap in time, that every element is
// at least 100 ms long on the 10 ms grid, that the timeline grows (to at most
// 24 hours) when an element is stretched past its end, and that an effect's
// step fades fit a shortened element. The timeline forwards its element
// timing members here with its parts in TimelineElementParts.
//
// Proposals that cannot be honoured are limited, not refused; the limit
// operations answer false only when the element cannot change at all. An
// element id not in use throws std::runtime_error "element doesn't exist"
// (nothing changes then). A start change of an element whose first target is
// a DALI interface ends the program through fatalError; callers never ask.
//
// Thread: that of the owning timeline; holds only references, lives for one
// call of the timeline.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/Timeline.h"
#include "components/lx_engine/programming/TimelineFragment.h"
#include "zephon_core/containers/sortvector.h"

#include <functional>
#include <map>

// The timeline fields and sequence operations the element timing uses.
struct TimelineElementParts
{
    sortvector<TimelineFragment> &elements;
    const Timeline::Sequence &sequence;
    // The timeline's length in ms; grows when an end is stretched past it.
    qint32 &length;
    // Timeline::moveInSequence (isStart, id, old time, new time, changes).
    std::function<void(bool, qint32, qint32, qint32, Timeline::ChangeSet &)> moveInSequence;
    // Timeline::invalidateElementFrames (id, frame array, changes).
    std::function<void(qint32, qint32, Timeline::ChangeSet &)> invalidateElementFrames;
};

class LX_ENGINE_EXPORT TimelineElementTiming
{
public:
    using ChangeSet = Timeline::ChangeSet;

    // Result bits of the move, start and end operations.
    static constexpr int kChanged = 0x1;
    static constexpr int kStepPreset = 0x8; // setElementEnd: a Random or Chase preset
    static constexpr qint32 kMinDuration = 100;
    static constexpr qint32 kMaxLength = 86400000;
    static constexpr qint32 kDaliInterfaceTarget = 6;

    explicit TimelineElementTiming(const TimelineElementParts &parts) : m_parts(parts) {}

    // Moves the element keeping its duration. On a change answers kChanged
    // and writes the old start back into `start`; otherwise 0 and `start` is
    // left with the limited proposal.
    int moveElement(qint32 id, qint32 &start, ChangeSet &changes);
    // Moves each requested element (id -> wanted start), an element blocked
    // by another requested one after that one. `results` receives the result
    // bits of the moved elements; `requests` is replaced by (id, old start)
    // of the moved ones, for the undo command. `earliest` and `latest` are
    // the earliest start and latest end of the handled elements (kNoTime and
    // 0 when none). Requests that block each other in a cycle are handled in
    // id order. An unknown id throws before anything moves.
    void moveElements(std::map<qint32, qint32> &requests, std::map<qint32, int> &results, qint32 &earliest,
                      qint32 &latest, ChangeSet &changes);
    int setElementStart(qint32 id, qint32 &start, ChangeSet &changes);
    // kChanged, plus kStepPreset for preset types 2 (Random) and 6 (Chase).
    int setElementEnd(qint32 id, qint32 &end, ChangeSet &changes);
    bool setElementFadeTime(qint32 id, qint32 fadeTime, ChangeSet &changes);
    // The release may not reach into a later element sharing targets, nor
    // past the timeline's end; the limited value is written back.
    bool setElementReleaseTime(qint32 id, qint32 &releaseTime, ChangeSet &changes);

    // Limit a proposed start or end of `element` (may grow the length); the
    // element that stopped it goes to `blocker` when given.
    bool limitNewStart(const TimelineFragment &element, qint32 &start, qint32 *blocker = nullptr) const;
    bool limitNewEnd(const TimelineFragment &element, qint32 &end, qint32 *blocker = nullptr) const;
    // True when the elements starting at this one's end together hold all of
    // its targets; false when none starts there.
    bool isElementContinued(qint32 id) const;

private:
    TimelineFragment &fragment(qint32 id) const;
    bool sharesWithAny(const TimelineFragment &element, const std::vector<qint32> &ids, qint32 &found) const;
    // Where a move of `element` to `start` may go (the limit calls of
    // moveElement); false when it cannot move.
    bool limitMove(const TimelineFragment &element, qint32 &start, qint32 *blocker) const;
    void invalidateIfBuilt(qint32 id, ChangeSet &changes);

    TimelineElementParts m_parts;
};
