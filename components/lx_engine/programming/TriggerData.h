#pragma once

// The event of a trigger: its kind and the kind's parameters. Held by value
// inside its Trigger; not a registered type.
//
// Every kind keeps its parameters in four 32-bit words P1 to P4 (index 0 to 3
// below), which the kinds also use as bytes (counted from the low end of a
// word) and as 16-bit halves; besides the words a kind may use the date and
// time mask, the byte string, the keypad code, the MIDI messages, the source
// device and the IO-module payload. Only what the kind uses carries meaning;
// everything else keeps whatever it held, so switching back and forth between
// kinds that share parameters keeps them. A new record has a zeroed block.
//
// Invariant: the IO-module payload exists exactly when the kind is
// IoModule (33). Copies are deep: a copy gets its own payload, and changing
// a payload always puts a new one in place, so a payload handed out by
// ioModuleData() never changes under its holder.
//
// Stored form (the record's part of the trigger's stored form): int8 kind,
// int32 controller, int32 testConditionsOn, then the kind's parameters (see
// TriggerData.cpp for the table and the older forms the loader accepts).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/RDKey.h"
#include "components/lx_engine/programming/IoMTriggerData.h"
#include "components/lx_engine/programming/SerialString.h"
#include "zephon_core/util/DateTimeMask.h"
#include "zephon_core/util/MidiMessage.h"

#include <QtCore/QString>

#include <array>
#include <memory>
#include <vector>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT TriggerData
{
public:
    enum Kind : qint32 {
        Startup = 0,
        Soft = 1,
        TimelineStarted = 2,
        TimelineEnded = 3,
        TimelineFlag = 4,
        TimelineReleased = 5,
        RealTime = 6,
        Astronomical = 7,
        Lunar = 8,
        DigitalInput = 9,
        AnalogInput = 10,
        SerialInput = 11,
        EthernetInput = 12,
        DmxInput = 13,
        MidiInput = 14,
        AudioInput = 15,
        DaliInput = 16,
        DaliBusPower = 17,
        DaliBallastErrors = 18,
        RemoteDeviceOnline = 19,
        RemoteDeviceOffline = 20,
        ButtonEvent = 21,
        TouchButtonEvent = 22,
        TouchSliderMove = 23,
        TouchColourChange = 24,
        TouchPageChange = 25,
        TouchKeypadCode = 26,
        Temperature = 27,
        TouchActivity = 28,
        SylvaranInput = 29,
        SylvaranIndicator = 30,
        SceneStarted = 31,
        SceneReleased = 32,
        IoModule = 33,
        LiveVideoSignal = 34,
        DmxInputState = 35,
        RemoteSiteConnectionState = 36,
        ControllerOnline = 37,
        ControllerOffline = 38,
        DaliButtonEvent = 39,
        DaliOccupancyEvent = 40,
        DaliIlluminanceEvent = 41,
        RdmPollFinished = 42,
        // This and every higher kind: no kind chosen.
        Unknown = 43,
    };

    // Controller selectors of `controller` and `testConditionsOn`: a
    // controller number 1 to 99999, or one of these.
    static constexpr qint32 kUnsetController = -1;
    static constexpr qint32 kAllControllers = -2;
    static constexpr qint32 kDeviceOwner = -3;
    static constexpr qint32 kNetworkPrimary = -4;
    static constexpr qint32 kInterfaceOwner = -5;
    static constexpr qint32 kLocalController = -6;
    static constexpr qint32 kIoModuleNetworkPrimary = -7;

    // A controller's own input as the source's device type (the number is
    // then the port, 0 any port).
    static constexpr quint8 kControllerInput = 100;
    static constexpr int kParameterCount = 4;

    // The DALI-2 event source of kinds 39 to 41: P2, P3.b0, P3.b1.
    struct Dali2EventSource
    {
        quint32 word = 0;
        quint8 first = 0;
        quint8 second = 0;
    };

    TriggerData() = default;
    TriggerData(const TriggerData &other);
    // Copies every field; the target gets its own copy of the source's
    // payload, or none when the source has none.
    TriggerData &operator=(const TriggerData &other);
    TriggerData(TriggerData &&) noexcept = default;
    TriggerData &operator=(TriggerData &&) noexcept = default;
    ~TriggerData();

    qint32 controller() const { return m_controller; }
    void setController(qint32 selector) { m_controller = selector; }
    qint32 testConditionsOn() const { return m_testConditionsOn; }
    void setTestConditionsOn(qint32 selector) { m_testConditionsOn = selector; }

    const DateTimeMask &dateTimeMask() const { return m_dateTimeMask; }
    void setDateTimeMask(const DateTimeMask &mask) { m_dateTimeMask = mask; }
    // Received data to match, or the touch control, page or keypad name;
    // empty matches any.
    const SerialString &dataString() const { return m_dataString; }
    void setDataString(const SerialString &data) { m_dataString = data; }
    // Empty matches any code.
    const QString &keypadCode() const { return m_keypadCode; }
    void setKeypadCode(const QString &code) { m_keypadCode = code; }
    const std::vector<MidiMessage> &midiMessages() const { return m_midiMessages; }
    void setMidiMessages(const std::vector<MidiMessage> &messages) { m_midiMessages = messages; }
    const RDKey &source() const { return m_source; }
    void setSource(const RDKey &source) { m_source = source; }

    // The kind; Unknown (43) and above mean none chosen.
    qint32 type() const { return m_type; }
    // Nothing when `kind` is the current kind. Otherwise leaving IoModule
    // drops the payload and entering it creates a fresh one (both numbers
    // unset, no properties). The parameter block is left as it was.
    void setType(qint32 kind);

    // The payload; null exactly when the kind is not IoModule.
    std::shared_ptr<const IoMTriggerData> ioModuleData() const { return m_ioModuleData; }
    // Replaces the payload with a copy of `data`; nothing when the kind is
    // not IoModule.
    void setIoModuleData(const IoMTriggerData &data);

    // Word P(index + 1), index 0 to 3; another index ends the program.
    qint32 parameter(int index) const;
    void setParameter(int index, qint32 value);
    // Byte `byteIndex` (0 the lowest to 3) of word `index`.
    quint8 parameterByte(int index, int byteIndex) const;
    void setParameterByte(int index, int byteIndex, quint8 value);
    // The low and the high 16-bit half of word `index`.
    quint16 parameterLow(int index) const;
    quint16 parameterHigh(int index) const;
    void setParameterLow(int index, quint16 value);
    void setParameterHigh(int index, quint16 value);

    // Kind-aware parameters: each setter does nothing, and each getter answers
    // its "none", for a kind the parameter does not belong to.
    // P2 of kinds 2 to 5, 31 and 32; -1 otherwise (also: any group).
    qint32 playbackGroup() const;
    void setPlaybackGroup(qint32 group);
    // P1 of kinds 16, 17, 18 and 39 to 41; -1 otherwise. Kind 18 holds a
    // 16-bit value: its "none" (0xFFFF, or -1 after a legacy load) answers -1.
    qint32 daliInterface() const;
    void setDaliInterface(qint32 interface);
    // P2.hi of kind 16, P2.lo of kind 18; 0xFFFF otherwise.
    quint16 daliSendTo() const;
    void setDaliSendTo(qint16 address);
    // The payload's instance number; -1 without a payload.
    qint32 ioModuleInstance() const;
    void setIoModuleInstance(qint32 instance);
    // The payload's type number; 0xFFFF without a payload.
    quint16 ioModuleTypeIndex() const;
    // P2, P3.b0 and P3.b1 of kinds 39 to 41; all zero otherwise.
    Dali2EventSource dali2EventSource() const;
    void setDali2EventSource(const Dali2EventSource &source);

    // The record's stored form. save writes the newest form; load reads the
    // form of the stream's version (the kind byte only from version 100 on:
    // older triggers carry it at their start, and their loader applies it
    // with setType first). load clears the parameter block before it reads
    // the kind's words. Throws the stream's std::runtime_error on short or
    // damaged input and on a wrong element tag; the record may then hold
    // part of the stored content.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    // Every field equal (the whole parameter block included); payloads
    // compare by content.
    friend LX_ENGINE_EXPORT bool operator==(const TriggerData &a, const TriggerData &b);

private:
    void loadParameters(InStream &stream);
    void loadDaliBallastErrors(InStream &stream);
    void saveParameters(OutStream &stream) const;

    qint32 m_controller = kAllControllers;
    qint32 m_testConditionsOn = kLocalController;
    DateTimeMask m_dateTimeMask;
    SerialString m_dataString;
    QString m_keypadCode;
    std::vector<MidiMessage> m_midiMessages;
    RDKey m_source;
    // Owned by this record alone: copies never share it.
    std::shared_ptr<const IoMTriggerData> m_ioModuleData;
    std::array<qint32, kParameterCount> m_words{};
    qint32 m_type = Unknown;
};
