#pragma once

// The A/B loop region of a timeline: start and end in milliseconds, kUnset
// when not set. The region is set only when both are set.
//
// Stored form (inside the element kRecordTag that the timeline opens):
//   uint32 start, uint32 end.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT AbLoopRegion
{
public:
    static constexpr int kRecordTag = 623;
    static constexpr quint32 kUnset = 0x7FFFFFFF;

    AbLoopRegion() = default;
    AbLoopRegion(quint32 start, quint32 end) : m_start(start), m_end(end) {}

    quint32 start() const { return m_start; }
    quint32 end() const { return m_end; }
    void setStart(quint32 start) { m_start = start; }
    void setEnd(quint32 end) { m_end = end; }
    bool isSet() const { return m_start != kUnset && m_end != kUnset; }

    // The fields inside the owner's element; load throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const AbLoopRegion &, const AbLoopRegion &) = default;

private:
    quint32 m_start = kUnset;
    quint32 m_end = kUnset;
};
