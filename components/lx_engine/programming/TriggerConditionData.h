#pragma once

// The kind and parameters of a trigger condition. Held by value inside its
// condition; not a registered type.
//
// Placeholder: constructs with its defaults; the programming-content model
// completes it and its stored form. Built here: the IO-module payload with
// its deep copy, and the kind-dependent queries that undo commands, the
// where-used index and the issue checks use.
//
// The parameter words P1 to P5 are the record's target ids and trailing
// value: P1 holds the DALI interface of kinds 13 (all 32 bits) and 14 (low 16
// bits), P2 the playback group of kinds 0, 1 and 15.
//
// Copies are deep: a copy of a record with an IO-module payload gets its own
// payload, so changing one record's payload never shows in another.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/RDKey.h"
#include "components/lx_engine/programming/IoMTriggerData.h"
#include "components/lx_engine/programming/SerialString.h"
#include "zephon_core/util/DateTimeMask.h"

#include <QtCore/QString>

#include <array>
#include <memory>

class LX_ENGINE_EXPORT TriggerConditionData
{
public:
    // Condition kinds the queries below depend on.
    static constexpr qint32 kTimelineRunning = 0;
    static constexpr qint32 kTimelineOnstage = 1;
    static constexpr qint32 kDaliBusPower = 13;
    static constexpr qint32 kDaliBallastErrors = 14;
    static constexpr qint32 kSceneOnstage = 15;
    static constexpr qint32 kIoModule = 16;
    static constexpr qint32 kTouchButtonPressed = 21;
    // This and every higher kind is "Unknown".
    static constexpr qint32 kUnknown = 23;

    TriggerConditionData() = default;
    TriggerConditionData(const TriggerConditionData &other);
    TriggerConditionData &operator=(const TriggerConditionData &other);
    TriggerConditionData(TriggerConditionData &&) noexcept = default;
    TriggerConditionData &operator=(TriggerConditionData &&) noexcept = default;
    ~TriggerConditionData();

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
    // Sets the kind only; the parameters and payload stay as they are.
    void setType(qint32 type) { m_type = type; }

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

    // Every field equal; payloads compare by content.
    friend LX_ENGINE_EXPORT bool operator==(const TriggerConditionData &a, const TriggerConditionData &b);

private:
    DateTimeMask m_dateTimeMask;
    RDKey m_source;
    SerialString m_dataString;
    QString m_scriptSource;
    // Owned by this record alone: copies never share it.
    std::shared_ptr<IoMTriggerData> m_ioModuleData;
    std::array<qint32, 5> m_parameters{};
    qint32 m_type = kUnknown;
};
