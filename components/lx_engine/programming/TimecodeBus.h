#pragma once

// One timecode bus of the project's timecode buses (registered under the
// same name, "TimecodeBuses"): whether an input feeds it, and how many frames
// the controller regenerates and for how many frames it ignores a jump in
// the timecode.
//
// Stored form (inside the owner's element kRecordTag): bool in use; uint16
// regenerate frames; uint16 ignore jump frames. No version gate.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT TimecodeBus
{
public:
    static constexpr int kRecordTag = 117;

    bool isInUse() const { return m_isInUse; }
    void setInUse(bool inUse) { m_isInUse = inUse; }
    quint16 regenerateFrames() const { return m_regenerateFrames; }
    void setRegenerateFrames(quint16 frames) { m_regenerateFrames = frames; }
    quint16 ignoreJumpFrames() const { return m_ignoreJumpFrames; }
    void setIgnoreJumpFrames(quint16 frames) { m_ignoreJumpFrames = frames; }

    // The fields inside the owner's element; stream errors pass on.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const TimecodeBus &, const TimecodeBus &) = default;

private:
    bool m_isInUse = false;
    quint16 m_regenerateFrames = 0;
    quint16 m_ignoreJumpFrames = 0;
};
