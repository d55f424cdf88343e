#pragma once

// A timed fragment of a look: an element content (TimelineEl) that the look
// plays from `start` to `end` (ms).
//
// Stored form (inside the element kRecordTag that the owner opens): uint32
// start, uint32 end, the content inside an element tagged TimelineEl (193).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/TimelineEl.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT LookFragment
{
public:
    static constexpr int kRecordTag = 251;

    LookFragment() = default;
    LookFragment(quint32 start, quint32 end, const TimelineEl &content);

    quint32 start() const { return m_start; }
    quint32 end() const { return m_end; }
    const TimelineEl &content() const { return m_content; }

    // The fields inside the owner's element. Stream errors pass on.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const LookFragment &, const LookFragment &) = default;

private:
    quint32 m_start = 0;
    quint32 m_end = 0;
    TimelineEl m_content;
};
