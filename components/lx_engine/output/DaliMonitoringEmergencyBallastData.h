#pragma once

// The status record of DALI emergency lighting gear (code 216, registered
// under "DaliMonitoring"): the base record plus the state of the gear's
// function and duration tests and its operating mode.
//
// Stored form: communication error bool; first and second time stamp
// (DateTime); first byte quint8; test flags quint8; flag bool; second byte
// quint8; first word quint16; third byte quint8; second word quint16; fourth
// byte quint8. The status bits and the mode are not stored.
//
// Thread: that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/DaliMonitoringAbstractBallastData.h"

namespace DaliMonitoring {

class LX_ENGINE_EXPORT EmergencyBallastData : public AbstractBallastData
{
public:
    static constexpr int kTypeCode = 216;

    // Test flags.
    static constexpr quint8 kFunctionTestRunning = 0x01;
    static constexpr quint8 kDurationTestRunning = 0x02;
    static constexpr quint8 kFunctionTestPending = 0x04;
    static constexpr quint8 kDurationTestPending = 0x08;
    // Mode bit set while the gear is in emergency operation.
    static constexpr quint8 kEmergencyMode = 0x04;

    EmergencyBallastData() = default;
    EmergencyBallastData(const EmergencyBallastData &) = default;
    EmergencyBallastData &operator=(const EmergencyBallastData &) = default;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;
    // The base text (when not empty), then the running test (function test
    // before duration test, never both) and the pending tests; with no test
    // flag set, "Emergency" in emergency operation, else "OK" when the base
    // text is empty. Joined by ", ".
    QString statusText() const override;

    // Setters store the new value and return the previous one.
    const DateTime &firstTimeStamp() const { return m_firstTimeStamp; }
    DateTime setFirstTimeStamp(const DateTime &stamp) { return std::exchange(m_firstTimeStamp, stamp); }
    const DateTime &secondTimeStamp() const { return m_secondTimeStamp; }
    DateTime setSecondTimeStamp(const DateTime &stamp) { return std::exchange(m_secondTimeStamp, stamp); }
    quint8 firstByte() const { return m_firstByte; }
    quint8 setFirstByte(quint8 value) { return std::exchange(m_firstByte, value); }
    quint8 testFlags() const { return m_testFlags; }
    quint8 setTestFlags(quint8 flags) { return std::exchange(m_testFlags, flags); }
    bool flag() const { return m_flag; }
    bool setFlag(bool on) { return std::exchange(m_flag, on); }
    quint8 secondByte() const { return m_secondByte; }
    quint8 setSecondByte(quint8 value) { return std::exchange(m_secondByte, value); }
    quint16 firstWord() const { return m_firstWord; }
    quint16 setFirstWord(quint16 value) { return std::exchange(m_firstWord, value); }
    quint8 thirdByte() const { return m_thirdByte; }
    quint8 setThirdByte(quint8 value) { return std::exchange(m_thirdByte, value); }
    quint16 secondWord() const { return m_secondWord; }
    quint16 setSecondWord(quint16 value) { return std::exchange(m_secondWord, value); }
    quint8 fourthByte() const { return m_fourthByte; }
    quint8 setFourthByte(quint8 value) { return std::exchange(m_fourthByte, value); }
    quint8 mode() const { return m_mode; }
    quint8 setMode(quint8 bits) { return std::exchange(m_mode, bits); }

private:
    DateTime m_firstTimeStamp;
    DateTime m_secondTimeStamp;
    quint8 m_firstByte = 0;
    quint8 m_testFlags = 0;
    bool m_flag = false;
    quint8 m_secondByte = 0;
    quint16 m_firstWord = 0;
    quint8 m_thirdByte = 0;
    quint16 m_secondWord = 0;
    quint8 m_fourthByte = 255;
    quint8 m_mode = 0; // filled by the monitoring; 0 until it reports
};

} // namespace DaliMonitoring
