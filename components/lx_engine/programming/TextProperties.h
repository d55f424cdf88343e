#pragma once

// The ten values that shape a text preset's rendering, in their stored order;
// their meanings belong to the dynamic-text editor.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT TextProperties
{
public:
    static constexpr int kRecordTag = 195;

    qint32 value1() const { return m_value1; }
    qint32 value2() const { return m_value2; }
    quint8 value3() const { return m_value3; }
    qint32 value4() const { return m_value4; }
    qint32 value5() const { return m_value5; }
    quint8 value6() const { return m_value6; }
    quint8 value7() const { return m_value7; }
    quint32 value8() const { return m_value8; }
    qint32 value9() const { return m_value9; }
    qint16 value10() const { return m_value10; }

    // The fields inside the owner's element; both refuse until the record
    // is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const TextProperties &, const TextProperties &) = default;

private:
    qint32 m_value1 = -1;
    qint32 m_value2 = 0;
    quint8 m_value3 = 0;
    qint32 m_value4 = 0;
    qint32 m_value5 = 0;
    quint8 m_value6 = 0;
    quint8 m_value7 = 0;
    quint32 m_value8 = 0;
    qint32 m_value9 = 0;
    qint16 m_value10 = 4;
};
