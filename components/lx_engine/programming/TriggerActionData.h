#pragma once

// The kind and parameters of a trigger action. Held by value inside its
// action; not a registered type.
//
// Placeholder: constructs with its defaults; the programming-content model
// completes it. The entry vector and the IO-module payload join with the
// model.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/RDKey.h"
#include "components/lx_engine/programming/SerialString.h"
#include "zephon_core/util/MidiMessage.h"

#include <QtCore/QString>

#include <array>
#include <list>
#include <vector>

class LX_ENGINE_EXPORT TriggerActionData
{
public:
    const SerialString &dataString() const { return m_dataString; }
    const QString &text() const { return m_text; }
    const std::vector<MidiMessage> &midiMessages() const { return m_midiMessages; }
    // Copied with the record, never stored.
    const std::list<qint32> &numbers() const { return m_numbers; }
    const RDKey &target() const { return m_target; }
    // The kind's parameters P1 to P10.
    const std::array<qint32, 10> &parameters() const { return m_parameters; }
    // The action kind; 59 is unknown.
    qint32 type() const { return m_type; }
    // Which controller runs the action.
    qint32 controller() const { return m_controller; }

    friend bool operator==(const TriggerActionData &, const TriggerActionData &) = default;

private:
    SerialString m_dataString;
    QString m_text;
    std::vector<MidiMessage> m_midiMessages;
    std::list<qint32> m_numbers;
    RDKey m_target;
    std::array<qint32, 10> m_parameters{};
    qint32 m_type = 59;
    qint32 m_controller = -2;
};
