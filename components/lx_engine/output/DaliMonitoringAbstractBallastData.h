#pragma once

// The status record of one item of DALI control gear on a controller's DALI
// interface, as DALI monitoring keeps it. The family derives
// Archive::ObjectBase so that the registry makes its members from their codes;
// their object number stays unused. Ordinary gear is
// DaliMonitoring::BallastData (code 215), emergency lighting gear
// DaliMonitoring::EmergencyBallastData (code 216); this base is registered
// under code 214 without a factory. All codes of the family, and the
// monitoring table's 213, are registered under the name "DaliMonitoring".
//
// statusText() turns the record into the short text shown for the gear.
//
// Thread: that of its owner; no state beyond its fields.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/util/DateTime.h"

#include <QtCore/QString>

#include <array>
#include <memory>
#include <utility>

class InStream;
class OutStream;

namespace DaliMonitoring {

// The registered name of every code of the family.
inline constexpr char kRegisteredName[] = "DaliMonitoring";

class LX_ENGINE_EXPORT AbstractBallastData : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 214;

    // Status bits as the gear reports them; bit 5 has no text.
    static constexpr quint8 kControlGearFault = 0x01;
    static constexpr quint8 kLampFailure = 0x02;
    static constexpr quint8 kArcPowerOn = 0x04;
    static constexpr quint8 kArcPowerOutsideLimits = 0x08;
    static constexpr quint8 kFadeRunning = 0x10;
    static constexpr quint8 kMissingShortAddress = 0x40;
    static constexpr quint8 kAwaitingArcPowerCommand = 0x80;

    using Bytes = std::array<quint8, 8>;

    AbstractBallastData() = default;
    ~AbstractBallastData() override;

    // Reads and writes the record's stored fields (see each class); the
    // caller brackets the element of typeId(). load throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream) override = 0;
    void save(OutStream &stream) const override = 0;
    int typeId() const override = 0;
    // A new copy of the same class, owned by the caller.
    std::unique_ptr<Archive::ObjectBase> clone() const override = 0;
    std::unique_ptr<AbstractBallastData> cloneRecord() const;
    // "Communication Error" when the gear did not answer; otherwise the texts
    // of the set status bits from bit 0 up, joined by ", " (empty for none).
    virtual QString statusText() const;

    // Setters store the new value and return the previous one.
    bool communicationError() const { return m_communicationError; }
    bool setCommunicationError(bool on) { return std::exchange(m_communicationError, on); }
    qint32 word() const { return m_word; }
    qint32 setWord(qint32 value) { return std::exchange(m_word, value); }
    const Bytes &bytes() const { return m_bytes; }
    Bytes setBytes(const Bytes &bytes) { return std::exchange(m_bytes, bytes); }
    quint8 status() const { return m_status; }
    quint8 setStatus(quint8 bits) { return std::exchange(m_status, bits); }
    const DateTime &timeStamp() const { return m_timeStamp; }
    DateTime setTimeStamp(const DateTime &stamp) { return std::exchange(m_timeStamp, stamp); }
    quint8 lastByte() const { return m_lastByte; }
    quint8 setLastByte(quint8 value) { return std::exchange(m_lastByte, value); }

protected:
    AbstractBallastData(const AbstractBallastData &) = default;
    AbstractBallastData &operator=(const AbstractBallastData &) = default;

private:
    bool m_communicationError = false;
    qint32 m_word = -1;
    Bytes m_bytes{0, 1, 0, 0, 0, 0, 1, 0};
    quint8 m_status = 0; // filled by the monitoring; 0 until it reports
    DateTime m_timeStamp;
    quint8 m_lastByte = 255;
};

// A new default record of the family's `code` (215 or 216), owned by the
// caller. Throws std::runtime_error: "Bad registry lookup, id %1" for an
// unknown code, "Trying to make an abstract object, id %1" for 214 and the
// other codes registered without a way to make them, and the generic forms'
// wrong-class text for a code of another class.
LX_ENGINE_EXPORT std::unique_ptr<AbstractBallastData> makeBallastData(int code);

} // namespace DaliMonitoring
