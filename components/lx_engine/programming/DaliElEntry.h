#pragma once

// One entry of a DALI element's map in the version-194 form: a value and a
// flag that loading of the element discards.
//
// Stored form (inside the element tagged 408 that the owner opens): int8
// value, bool flag. Only version-194 streams hold it; nothing writes it in a
// project, but save writes the same form.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT DaliElEntry
{
public:
    static constexpr int kRecordTag = 408;

    DaliElEntry() = default;
    DaliElEntry(quint8 value, bool flag) : m_value(value), m_flag(flag) {}

    quint8 value() const { return m_value; }
    bool flag() const { return m_flag; }

    // The fields inside the element.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const DaliElEntry &, const DaliElEntry &) = default;

private:
    quint8 m_value = 0;
    bool m_flag = false;
};
