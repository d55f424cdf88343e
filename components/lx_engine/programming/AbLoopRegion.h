#pragma once

// The A/B loop region of a timeline: start and end in milliseconds, kUnset
// when not set.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT AbLoopRegion
{
public:
    static constexpr int kRecordTag = 623;
    static constexpr quint32 kUnset = 0x7FFFFFFF;

    quint32 start() const { return m_start; }
    quint32 end() const { return m_end; }

    // The fields inside the element; both refuse until the stored form is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const AbLoopRegion &, const AbLoopRegion &) = default;

private:
    quint32 m_start = kUnset;
    quint32 m_end = kUnset;
};
