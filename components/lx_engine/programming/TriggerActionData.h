#pragma once

// The kind and parameters of a trigger action. Held by value inside its
// action; not a registered type.
//
// The kind (`type`, 0 to 58, 59 and above unknown) decides which fields mean
// something: the data string, the second text, the MIDI messages, the target
// device and the parameter words P1 to P10 (each also read as bytes b0 to b3
// and 16-bit halves lo and hi, see TriggerParameterWord.h). A 16-bit variable
// index of 0xFFFF means "no variable, the value applies".
//
// Invariant: the IO-module payload exists exactly when the kind is 46
// (setType keeps it). Copies are deep: a copy gets its own payload.
//
// Stored form (load/save, no element of its own): int8 kind, int32
// controller, then the kind's parameters, read at every format version back
// to the oldest (see the loader for the older forms).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/RDKey.h"
#include "components/lx_engine/programming/IoMTriggerData.h"
#include "zephon_core/util/DeepCopyPtr.h"
#include "components/lx_engine/programming/SerialString.h"
#include "zephon_core/util/MidiMessage.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <array>
#include <list>
#include <memory>
#include <optional>
#include <vector>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT TriggerActionData
{
public:
    // Action kinds (TriggerActionType).
    enum Kind : qint32 {
        kStartTimeline = 0,
        kReleaseTimeline = 1,
        kToggleTimeline = 2,
        kReleaseAll = 3,
        kPauseTimeline = 4,
        kResumeTimeline = 5,
        kPauseAll = 6,
        kResumeAll = 7,
        kSetTimelineRate = 8,
        kSetTimelinePosition = 9,
        kEnqueueTrigger = 10,
        kRunScript = 11,
        kHardwareReset = 12,
        kMasterIntensity = 13,
        kIncreaseIntensity = 14,
        kDecreaseIntensity = 15,
        kSetRgb = 16,
        kClearRgb = 17,
        kSetTextSlot = 18,
        kSetTimecode = 19,
        kOutputSerial = 20,
        kOutputEthernet = 21,
        kOutputMidi = 22,
        kOutputDigital = 23,
        kSetDaliOutput = 24,
        kRecallDaliScene = 25,
        kSendDaliCommand = 26,
        kStartDaliEmergencyTest = 27,
        kStopDaliEmergencyTest = 28,
        kToggleAudio = 29,
        kSetButtonLed = 30,
        kSetTouchControlValue = 31,
        kSetTouchControlState = 32,
        kSetTouchControlCaption = 33,
        kSetTouchPage = 34,
        kDisableTouchDevice = 35,
        kSetScreenBrightness = 36,
        kLockTouchDevice = 37,
        kToggleEdmxPassThrough = 38,
        kSendSylvaranAction = 39,
        kMarkDaliBallastFixed = 40,
        kStartScene = 41,
        kReleaseScene = 42,
        kToggleScene = 43,
        kTransitionTarget = 44,
        kSetContentTargetBlur = 45,
        kIoModule = 46,
        kDisableOutput = 47,
        kRetiredTransition = 48, // read only: becomes kTransitionTarget
        kSetVolume = 49,
        kLogMessage = 50,
        kRemoteSiteNotification = 51,
        kRunRemoteSiteTask = 52,
        kSetTouchButtonPressed = 53,
        kStartRdmPoll = 54,
        kRerunRemoteEvent = 55,
        kSetDaliFeedbackState = 56,
        kDisableStation = 57,
        kSetSacnUniversePriority = 58,
        kUnknown = 59, // this and every higher kind
    };

    static constexpr int kParameterCount = 10;
    static constexpr quint16 kNoVariable = 0xFFFF;
    // Device type of the button-panel station (kinds 30 and 57).
    static constexpr quint8 kButtonStationDeviceType = 104;
    // Device type of the audio device that Toggle Audio addresses.
    static constexpr quint8 kAudioDeviceType = 105;
    // Device type of a controller's own outputs.
    static constexpr quint8 kControllerDeviceType = 100;

    // Markers the value of a Set Timeline Position action holds while a
    // variable supplies the position, by mode.
    static constexpr qint32 kAbsolutePositionMarker = 2147483647;
    static constexpr qint32 kRelativePositionMarker = 0xFFFF;
    static constexpr qint32 kFlagMarker = -1;

    // The four release settings of the kinds that release playback.
    struct ReleaseSettings
    {
        qint32 time = 0; // hundredths of a second
        quint8 filter = 0;
        qint32 group = 0;
        bool releaseOthers = false;

        friend bool operator==(const ReleaseSettings &, const ReleaseSettings &) = default;
    };

    // Set Timeline Position: mode 0 absolute position, 1 relative position,
    // 2 flag; the variable (kNoVariable none) and the value or marker.
    struct TimelinePosition
    {
        quint8 mode = 0;
        quint16 variable = kNoVariable;
        qint32 value = 0;

        // Same mode, and the same variable, or no variable on either side and
        // (modes 0 to 2) the same value.
        friend LX_ENGINE_EXPORT bool operator==(const TimelinePosition &a, const TimelinePosition &b);
    };

    // Six 16-bit colour values of a Set DALI Output action's XY colour.
    struct DaliXyColour
    {
        std::array<quint16, 6> values{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};

        // Every value 0xFFFF (the first is the 16-bit view of -1 as well).
        bool isUnset() const;
        friend bool operator==(const DaliXyColour &, const DaliXyColour &) = default;
    };

    TriggerActionData() = default;
    // Copies own a new IO-module payload equal to the source's.
    TriggerActionData(const TriggerActionData &) = default;
    TriggerActionData &operator=(const TriggerActionData &) = default;
    TriggerActionData(TriggerActionData &&) noexcept = default;
    TriggerActionData &operator=(TriggerActionData &&) noexcept = default;

    const SerialString &dataString() const { return m_dataString; }
    void setDataString(const SerialString &text) { m_dataString = text; }
    // Copied with the record, never stored.
    const std::vector<QVariant> &entries() const { return m_entries; }
    void setEntries(const std::vector<QVariant> &entries) { m_entries = entries; }
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    const std::vector<MidiMessage> &midiMessages() const { return m_midiMessages; }
    void setMidiMessages(const std::vector<MidiMessage> &messages) { m_midiMessages = messages; }
    // Copied with the record, never stored.
    const std::list<qint32> &numbers() const { return m_numbers; }
    void setNumbers(const std::list<qint32> &numbers) { m_numbers = numbers; }
    const RDKey &target() const { return m_target; }
    void setTarget(const RDKey &target) { m_target = target; }

    // The kind's parameters P1 to P10 (index 0 to 9).
    const std::array<qint32, kParameterCount> &parameters() const { return m_parameters; }
    qint32 parameter(int index) const;
    void setParameter(int index, qint32 value);

    // The action kind; 59 and above is unknown.
    qint32 type() const { return m_type; }
    // Nothing when unchanged. Otherwise leaving kind 46 releases the IO-module
    // payload and entering it creates a fresh one; the parameters stay as
    // they are (the caller initialises them for the new kind unless
    // sameParameterFamily says they still fit).
    void setType(qint32 type);
    // Which controller runs the action (a controller number or a negative
    // selector).
    qint32 controller() const { return m_controller; }
    void setController(qint32 controller) { m_controller = controller; }

    // The IO-module payload; null unless the kind is 46.
    const IoMTriggerData *ioModuleData() const { return m_ioModuleData.get(); }
    // Replaces the payload's content; nothing without a payload.
    void setIoModuleData(const IoMTriggerData &data);
    // The payload's instance, -1 without a payload.
    qint32 ioModuleInstance() const;
    // The payload's type key, 0xFFFF without a payload.
    quint16 ioModuleType() const;
    // Sets the payload's instance (-1 for none); nothing without a payload.
    void setIoModuleInstance(qint32 instance);

    // The DALI interface: P1.lo for kinds 24 to 28 and 40 (0xFFFF read as -1),
    // P1 for kind 56; -1 for every other kind.
    qint32 daliInterface() const;
    // Writes the interface where daliInterface reads it (-1 becomes 0xFFFF in
    // P1.lo); nothing for other kinds.
    void setDaliInterface(qint32 interface);

    // The variable that replaces the target's device number, where the kind
    // has one (kinds 23, 30, 31 to 37, 53 and 57); nothing for other kinds.
    std::optional<quint16> deviceNumberVariable() const;

    // The release-settings group: at P3 (P3, P4.b0, P5, P6.b0) for kinds 0
    // and 41, at P1 (P1, P2.b0, P3, P4.b0) for every other kind.
    ReleaseSettings releaseSettings() const;

    // Set Timeline Position (kind 9): mode P3.b0, variable P3.hi, value P4.
    TimelinePosition timelinePosition() const;
    // The value when the mode is 0 and no variable is set, else the largest
    // int32.
    qint32 absolutePosition() const;
    // The value when the mode is 1 and no variable is set, else 0xFFFF.
    qint32 relativePosition() const;
    // Each sets the mode, then the value and the variable (-1, or the marker
    // of the mode when a variable is set).
    void setAbsolutePosition(qint32 position);
    void setAbsolutePositionVariable(quint16 variable);
    void setRelativePosition(qint32 offset);
    void setRelativePositionVariable(quint16 variable);
    void setFlagPosition(qint32 flag);
    void setFlagPositionVariable(quint16 variable);

    // `bytes` read as Latin-1 text, returned as that text's UTF-8 bytes.
    static QByteArray utf8FromLatin1(const QByteArray &bytes);

    // True when a change from `oldKind` to `newKind` keeps parameters that
    // still fit (both kinds in one family).
    static bool sameParameterFamily(qint32 newKind, qint32 oldKind);

    static bool isDaliOutputKind(qint32 kind);
    static bool usesControllerSelection(qint32 kind);
    static bool isIoModuleKind(qint32 kind) { return kind == kIoModule; }
    static bool isRemoteSiteNotificationKind(qint32 kind) { return kind == kRemoteSiteNotification; }
    static bool isSerialOrTouchControlKind(qint32 kind);
    static bool isNetworkActionKind(qint32 kind);
    static bool isTouchDeviceKind(qint32 kind);
    static bool isLevelKind(qint32 kind);
    static bool supportsVariables(qint32 kind);
    // Whether the action addresses a remote device, for a target of device
    // type `targetType`.
    static bool targetsRemoteDevice(qint32 kind, quint8 targetType);

    // The translated name of `kind`; `stationName` (the catalogue name of the
    // button-panel station) fills kinds 30 and 57. Kind 48 has an empty name.
    static QString typeName(qint32 kind, const QString &stationName);

    // The stored form. load replaces every stored field, leaves the unstored
    // collections, and throws std::runtime_error on short or damaged input (a
    // wrong element tag, counts above Archive::kMaxStoredCount).
    void load(InStream &stream);
    void save(OutStream &stream) const;

    // Every field equal; payloads compare by content.
    friend LX_ENGINE_EXPORT bool operator==(const TriggerActionData &a, const TriggerActionData &b);

private:
    void loadParameters(InStream &stream);
    void loadTransitionTail(InStream &stream);

    SerialString m_dataString;
    std::vector<QVariant> m_entries;
    QString m_text;
    std::vector<MidiMessage> m_midiMessages;
    std::list<qint32> m_numbers;
    RDKey m_target;
    // Owned by this record alone: copies never share it.
    DeepCopyPtr<IoMTriggerData> m_ioModuleData;
    std::array<qint32, kParameterCount> m_parameters{};
    qint32 m_type = kUnknown;
    qint32 m_controller = -2;
};
