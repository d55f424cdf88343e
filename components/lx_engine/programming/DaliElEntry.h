#pragma once

// One entry of a DALI element's map in the version-194 form: a value and a
// flag that loading discards.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT DaliElEntry
{
public:
    static constexpr int kRecordTag = 408;

    quint8 value() const { return m_value; }
    bool flag() const { return m_flag; }

    // The fields inside the element; both refuse until the stored form is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const DaliElEntry &, const DaliElEntry &) = default;

private:
    quint8 m_value = 0;
    bool m_flag = false;
};
