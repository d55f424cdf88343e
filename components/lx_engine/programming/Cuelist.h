#pragma once

// The cue list of a timeline (array 15, stored under the timeline's object
// number): its cues in ascending cue number. The code that edits the list
// keeps that order (findCue() relies on it); loading keeps the stored order.
//
// Stored form: the cues as a "vector" (6) of Cue elements (Cue.h gives a
// cue's form at each version). Loading replaces every cue.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/Cue.h"
#include "zephon_core/archive/ObjectBase.h"

#include <vector>

class LX_ENGINE_EXPORT Cuelist : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 176;
    static constexpr Archive::ArrayId kArrayId = 15;

    using Cues = std::vector<Cue>;
    using Position = Cues::const_iterator;

    const Cues &cues() const { return m_cues; }
    Cues &cues() { return m_cues; }

    // The cue list's length: the number (time) of the last cue, 0 when it
    // has no cues.
    qint32 length() const { return m_cues.empty() ? 0 : m_cues.back().number(); }

    // The first cue whose number is at least `number`, or cues().end().
    Position findCue(qint32 number) const;
    // Inserts a new cue for `number` (Cue(number)) before `position` and
    // answers the inserted cue's position. Precondition: `position` is a
    // position of this list (begin() to end()).
    Position insertCue(Position position, qint32 number);
    // Removes the cue at `position` and answers the position of the cue that
    // followed it. Precondition: `position` names a cue of this list.
    Position eraseCue(Position position);

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy of every cue with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    Cues m_cues;
};
