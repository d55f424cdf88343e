#pragma once

// One macro value of a cue: a kind and its value.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h). The DALI macro payload of kind 5 joins with
// the model.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT CueMacro
{
public:
    static constexpr int kRecordTag = 274;

    qint32 kind() const { return m_kind; }
    qint32 value() const { return m_value; }

    // The fields inside the owner's element; both refuse until the record
    // is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const CueMacro &, const CueMacro &) = default;

private:
    qint32 m_kind = 0;
    qint32 m_value = 0;
};
