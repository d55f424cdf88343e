#pragma once

// One timecode bus of the project's timecode buses (registered as
// "TimecodeBuses"): whether an input feeds it and its frame settings.
//
// Placeholder: constructs with its factory defaults; the project-settings and
// view-state model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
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
    quint16 regenerateFrames() const { return m_regenerateFrames; }
    quint16 ignoreJumpFrames() const { return m_ignoreJumpFrames; }

    // The fields inside the owner's element; both refuse until the record
    // is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const TimecodeBus &, const TimecodeBus &) = default;

private:
    bool m_isInUse = false;
    quint16 m_regenerateFrames = 0;
    quint16 m_ignoreJumpFrames = 0;
};
