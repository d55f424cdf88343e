#pragma once

// A timed fragment of a look.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h). Its content (a TimelineEl, record 193)
// joins with the model.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT LookFragment
{
public:
    static constexpr int kRecordTag = 251;

    quint32 start() const { return m_start; }
    quint32 end() const { return m_end; }

    // The fields inside the owner's element; both refuse until the record
    // is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const LookFragment &, const LookFragment &) = default;

private:
    quint32 m_start = 0;
    quint32 m_end = 0;
};
