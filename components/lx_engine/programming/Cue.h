#pragma once

// One cue of a cue list: a look, the cue's number (its time in hundredths of
// a second, the sort key of the list; the largest int32 for a cue made
// without one) and its macros. A cue owns its look and its macros.
//
// A new cue holds an empty look whose fade is Look::kCueFadeTime and no
// macros.
//
// Stored form inside the element tagged kRecordTag that the list opens: the
// look in an element tagged Look::kTypeCode, the macros as a "vector" (6) of
// CueMacro elements, then int32 number. Streams up to kInlineMacrosLastVersion
// hold the macros inline instead: int32 (an early copy of the number,
// superseded by the one that follows), uint16 count and count pairs of int16
// kind and uint32 value with no element markers, read as CueMacro reads the
// same pair in streams before CueMacro::kWideValueVersion.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/CueMacro.h"
#include "components/lx_engine/programming/Look.h"

#include <vector>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT Cue
{
public:
    static constexpr int kRecordTag = 174;
    static constexpr qint32 kNoNumber = 2147483647;
    static constexpr quint16 kInlineMacrosLastVersion = 90;

    Cue();
    explicit Cue(qint32 number);

    const Look &look() const { return m_look; }
    Look &look() { return m_look; }
    qint32 number() const { return m_number; }
    void setNumber(qint32 number) { m_number = number; }
    const std::vector<CueMacro> &macros() const { return m_macros; }
    std::vector<CueMacro> &macros() { return m_macros; }

    // The fields inside the owner's element, read at the stream's version.
    // Stream errors pass on; counts are bounded.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const Cue &, const Cue &) = default;

private:
    Look m_look;
    qint32 m_number = kNoNumber;
    std::vector<CueMacro> m_macros;
};
