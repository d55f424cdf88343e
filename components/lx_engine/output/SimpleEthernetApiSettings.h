#pragma once

// A controller's settings for the simple Ethernet control interface (type
// code 553). The program only carries them through loading, saving and
// copying; what the flags and the number mean is the controller's business.
//
// Stored form: first flag bool, port quint16, second flag bool, number
// quint32, second port quint16. Below format version 553, and from 580 to
// 609, a stored port of 0 stands for the default 1025 and is loaded as such
// (each port by itself); the other versions keep a stored 0.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <utility>

class LX_ENGINE_EXPORT SimpleEthernetApiSettings : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 553;
    static constexpr quint16 kDefaultPort = 1025;

    // Versions whose stored 0 port means the default port: below
    // kZeroPortKeptVersion, and kZeroPortResetFirstVersion to
    // kZeroPortResetLastVersion inclusive.
    static constexpr quint16 kZeroPortKeptVersion = 553;
    static constexpr quint16 kZeroPortResetFirstVersion = 580;
    static constexpr quint16 kZeroPortResetLastVersion = 609;

    // Setters store the new value and return the previous one.
    bool firstFlag() const { return m_firstFlag; }
    bool setFirstFlag(bool on) { return std::exchange(m_firstFlag, on); }
    quint16 port() const { return m_port; }
    quint16 setPort(quint16 port) { return std::exchange(m_port, port); }
    bool secondFlag() const { return m_secondFlag; }
    bool setSecondFlag(bool on) { return std::exchange(m_secondFlag, on); }
    quint32 number() const { return m_number; }
    quint32 setNumber(quint32 number) { return std::exchange(m_number, number); }
    quint16 secondPort() const { return m_secondPort; }
    quint16 setSecondPort(quint16 port) { return std::exchange(m_secondPort, port); }

    // Throws the stream's std::runtime_error on short or damaged input.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    bool m_firstFlag = false;
    quint16 m_port = kDefaultPort;
    bool m_secondFlag = false;
    quint32 m_number = 0;
    quint16 m_secondPort = kDefaultPort;
};
