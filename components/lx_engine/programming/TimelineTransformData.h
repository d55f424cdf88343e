#pragma once

// The visible time window of one timeline in the timeline viewer, in the
// timeline's time units; the largest int32 in both means no window is stored.
//
// Stored form (inside element kRecordTag): int32 start, int32 end.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT TimelineTransformData
{
public:
    static constexpr int kRecordTag = 192;
    static constexpr qint32 kUnset = 2147483647;

    TimelineTransformData() = default;
    TimelineTransformData(qint32 start, qint32 end) : m_start(start), m_end(end) {}

    qint32 start() const { return m_start; }
    qint32 end() const { return m_end; }

    // The fields inside the owner's element.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const TimelineTransformData &, const TimelineTransformData &) = default;

private:
    qint32 m_start = kUnset;
    qint32 m_end = kUnset;
};
