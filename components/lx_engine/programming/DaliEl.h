#pragma once

// The DALI element of a look: channel levels by 8-bit key, a first byte and a
// flag.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <map>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT DaliEl
{
public:
    static constexpr int kRecordTag = 275;

    const std::map<quint8, quint8> &levels() const { return m_levels; }
    quint8 firstByte() const { return m_firstByte; }
    bool flag() const { return m_flag; }

    // The fields inside the owner's element; both refuse until the record
    // is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const DaliEl &, const DaliEl &) = default;

private:
    std::map<quint8, quint8> m_levels;
    quint8 m_firstByte = 255;
    bool m_flag = false;
};
