#pragma once

// The kind and parameters of a trigger condition. Held by value inside its
// condition; not a registered type.
//
// The kind (`type`, 0 to 22, 23 and above unknown) decides which fields mean
// something: the time pattern, the source device, the data string, the quick
// script and the parameter words P1 to P5 (each also read as bytes b0 to b3
// and 16-bit halves lo and hi, see TriggerParameterWord.h). P1 holds the DALI
// interface of kinds 13 (all 32 bits) and 14 (low 16 bits), P2 the playback
// group of kinds 0, 1 and 15.
//
// setType keeps the IO-module payload present exactly for kind 16. Copies
// are deep: a copy of a record with an IO-module payload gets its own
// payload, so changing one record's payload never shows in another.
//
// Stored form (load/save, no element of its own): int8 kind, then the kind's
// parameters, read at every format version back to the oldest.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/RDKey.h"
#include "components/lx_engine/programming/IoMTriggerData.h"
#include "zephon_core/util/DeepCopyPtr.h"
#include "components/lx_engine/programming/SerialString.h"
#include "zephon_core/util/DateTimeMask.h"

#include <QtCore/QString>

#include <array>
#include <memory>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT TriggerConditionData
{
public:
    // Condition kinds the queries below depend on.
    static constexpr qint32 kTimelineRunning = 0;
    static constexpr qint32 kTimelineOnstage = 1;
    static constexpr qint32 kRealTime = 2;
    static constexpr qint32 kAstronomical = 3;
    static constexpr qint32 kLunar = 4;
    static constexpr qint32 kScript = 5;
    static constexpr qint32 kDigitalInput = 6;
    static constexpr qint32 kDigitalWord = 7;
    static constexpr qint32 kAnalogInput = 8;
    static constexpr qint32 kDmxInput = 9;
    static constexpr qint32 kRemoteDeviceOnline = 10;
    static constexpr qint32 kButton = 11;
    static constexpr qint32 kEdmxPassThroughDetected = 12;
    static constexpr qint32 kDaliBusPower = 13;
    static constexpr qint32 kDaliBallastErrors = 14;
    static constexpr qint32 kSceneOnstage = 15;
    static constexpr qint32 kIoModule = 16;
    static constexpr qint32 kLiveVideoSignal = 17;
    static constexpr qint32 kOutputEnabled = 18;
    static constexpr qint32 kDmxInputDetected = 19;
    static constexpr qint32 kRemoteSiteDisconnected = 20;
    static constexpr qint32 kTouchButtonPressed = 21;
    static constexpr qint32 kControllerOnline = 22;
    // This and every higher kind is "Unknown".
    static constexpr qint32 kUnknown = 23;

    TriggerConditionData() = default;
    // Copies own a new IO-module payload equal to the source's.
    TriggerConditionData(const TriggerConditionData &) = default;
    TriggerConditionData &operator=(const TriggerConditionData &) = default;
    TriggerConditionData(TriggerConditionData &&) noexcept = default;
    TriggerConditionData &operator=(TriggerConditionData &&) noexcept = default;

    // Time pattern of the real-time kind.
    const DateTimeMask &dateTimeMask() const { return m_dateTimeMask; }
    // The device whose input is tested.
    const RDKey &source() const { return m_source; }
    const SerialString &dataString() const { return m_dataString; }
    const QString &scriptSource() const { return m_scriptSource; }
    // The kind's parameters P1 to P5.
    const std::array<qint32, 5> &parameters() const { return m_parameters; }
    // `index` 0 to 4 (P1 to P5).
    void setParameter(int index, qint32 value);
    // The condition kind; 23 is unknown.
    qint32 type() const { return m_type; }
    // Nothing when unchanged. Otherwise leaving kind 16 releases the
    // IO-module payload and entering it creates a fresh one; the parameters
    // stay as they are.
    void setType(qint32 type);

    void setDateTimeMask(const DateTimeMask &mask) { m_dateTimeMask = mask; }
    void setSource(const RDKey &source) { m_source = source; }
    void setDataString(const SerialString &text) { m_dataString = text; }
    void setScriptSource(const QString &source) { m_scriptSource = source; }

    // Kind-aware setters of the undo commands; nothing for other kinds.
    // P2 for kinds 0, 1 and 15.
    void setPlaybackGroup(qint32 group);
    // P1 for kind 13, P1.lo for kind 14 (-1 becomes 65535).
    void setDaliInterface(qint32 interface);
    // The payload's instance (-1 none); nothing without a payload.
    void setIoModuleInstance(qint32 instance);

    // The IO-module payload; null when there is none.
    const IoMTriggerData *ioModuleData() const { return m_ioModuleData.get(); }
    // Gives the record its own copy of `data`.
    void setIoModuleData(const IoMTriggerData &data);
    void clearIoModuleData() { m_ioModuleData.reset(); }

    // The DALI interface of kind 13 (P1) and kind 14 (P1's low 16 bits; 65535
    // there means none); -1 for every other kind and for none.
    qint32 daliInterfaceId() const;
    // The playback group (P2) of kinds 0, 1 and 15; -1 for every other kind.
    qint32 playbackGroupId() const;
    // The payload's first 32-bit value (its instance number); -1 without a
    // payload.
    qint32 ioModuleFlags() const;
    // The payload's first 16-bit value (its type number); 65535 without a
    // payload.
    quint16 ioModuleTypeWord() const;

    // True when each of `a` and `b` is 0 or 1.
    static bool bothBinary(qint32 a, qint32 b);
    static bool isTouchButtonKind(qint32 kind) { return kind == kTouchButtonPressed; }
    // "Controller %1" (translated, the number in decimal), or "???" for 0.
    static QString controllerText(qint32 number);
    // The translated name of `kind`; `stationName` (the catalogue name of the
    // button-panel station) fills kind 11.
    static QString typeName(qint32 kind, const QString &stationName);

    // The stored form. load reads the kind byte only from format version 100
    // (older kinds come from the owning condition, which sets the type before
    // calling it); it replaces every stored field and throws
    // std::runtime_error on short or damaged input (a wrong element tag,
    // counts above Archive::kMaxStoredCount).
    void load(InStream &stream);
    void save(OutStream &stream) const;

    // Every field equal; payloads compare by content.
    friend LX_ENGINE_EXPORT bool operator==(const TriggerConditionData &a, const TriggerConditionData &b);

private:
    void loadParameters(InStream &stream);

    DateTimeMask m_dateTimeMask;
    RDKey m_source;
    SerialString m_dataString;
    QString m_scriptSource;
    // Owned by this record alone: copies never share it.
    DeepCopyPtr<IoMTriggerData> m_ioModuleData;
    std::array<qint32, 5> m_parameters{};
    qint32 m_type = kUnknown;
};
