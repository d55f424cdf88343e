#pragma once

// One cue of a cue list: a look, the cue's number (its time in hundredths of a
// second, the sort key of the list; the largest int32 for a cue made without
// one) and its macros.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h). The look's fade time of 200 is set once
// Look holds one.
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

    const Look &look() const { return m_look; }
    qint32 number() const { return m_number; }
    const std::vector<CueMacro> &macros() const { return m_macros; }

    // The fields inside the owner's element; both refuse until the record
    // is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const Cue &, const Cue &) = default;

private:
    Look m_look;
    qint32 m_number = 2147483647;
    std::vector<CueMacro> m_macros;
};
