#pragma once

// The visible time window of one timeline in the timeline viewer; the largest
// int32 in both means no window is stored.
//
// Placeholder: constructs with its factory defaults; the project-settings and
// view-state model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT TimelineTransformData
{
public:
    static constexpr int kRecordTag = 192;

    qint32 start() const { return m_start; }
    qint32 end() const { return m_end; }

    // The fields inside the owner's element; both refuse until the record
    // is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const TimelineTransformData &, const TimelineTransformData &) = default;

private:
    qint32 m_start = 2147483647;
    qint32 m_end = 2147483647;
};
