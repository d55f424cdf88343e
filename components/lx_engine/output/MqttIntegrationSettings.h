#pragma once

// A controller's settings for its MQTT link (type code 756). The program only
// carries them through loading, saving and copying; what the flags and texts
// mean is the controller's business. The texts may hold account details of
// the broker: they are stored as given, in clear, like every text of the
// project file.
//
// Stored form: first flag bool, first text QString, port quint16, second flag
// bool, second, third and fourth text QString. No older form.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <utility>

class LX_ENGINE_EXPORT MqttIntegrationSettings : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 756;
    // The standard MQTT port.
    static constexpr quint16 kDefaultPort = 1883;

    // Setters store the new value and return the previous one.
    bool firstFlag() const { return m_firstFlag; }
    bool setFirstFlag(bool on) { return std::exchange(m_firstFlag, on); }
    const QString &firstText() const { return m_firstText; }
    QString setFirstText(const QString &text) { return std::exchange(m_firstText, text); }
    quint16 port() const { return m_port; }
    quint16 setPort(quint16 port) { return std::exchange(m_port, port); }
    bool secondFlag() const { return m_secondFlag; }
    bool setSecondFlag(bool on) { return std::exchange(m_secondFlag, on); }
    const QString &secondText() const { return m_secondText; }
    QString setSecondText(const QString &text) { return std::exchange(m_secondText, text); }
    const QString &thirdText() const { return m_thirdText; }
    QString setThirdText(const QString &text) { return std::exchange(m_thirdText, text); }
    const QString &fourthText() const { return m_fourthText; }
    QString setFourthText(const QString &text) { return std::exchange(m_fourthText, text); }

    // Throws the stream's std::runtime_error on short or damaged input.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    bool m_firstFlag = false;
    QString m_firstText;
    quint16 m_port = kDefaultPort;
    bool m_secondFlag = false;
    QString m_secondText;
    QString m_thirdText;
    QString m_fourthText;
};
