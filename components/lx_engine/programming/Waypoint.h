#pragma once

// One waypoint of a timeline's waypoint section: its type (the astronomical
// event it follows, 2 none) and its offset in minutes from that event.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT Waypoint
{
public:
    static constexpr int kRecordTag = 333;

    quint8 type() const { return m_type; }
    // Minutes relative to the event of the type.
    qint16 offset() const { return m_offset; }

    // The fields inside the element; both refuse until the stored form is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const Waypoint &, const Waypoint &) = default;

private:
    quint8 m_type = 0xFF;
    qint16 m_offset = 0;
};
