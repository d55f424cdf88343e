#pragma once

// The number under which the project knows one of an IO module's triggers,
// conditions or actions (value code 331): the template kind (the array id of
// the trigger objects it becomes: 16 triggers, 17 conditions, 18 actions) and
// a 16-bit number within that kind. Keys order by kind, then number, both
// unsigned.
//
// Stored form: element 331 around {kind quint32, number quint16}.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QtGlobal>

#include <compare>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT IoMTypeKey
{
    static constexpr int kRecordTag = 331;
    static constexpr quint32 kTriggerKind = 16;
    static constexpr quint32 kConditionKind = 17;
    static constexpr quint32 kActionKind = 18;
    // Never a valid number: "no number" in every look-up that answers one.
    static constexpr quint16 kNoNumber = 0xFFFF;

    quint32 kind = 0;
    quint16 number = kNoNumber;

    // The fields inside the element; Archive::writeValue / readValue bracket
    // them with element 331.
    void save(OutStream &stream) const;
    void load(InStream &stream);

    friend auto operator<=>(const IoMTypeKey &, const IoMTypeKey &) = default;
    friend bool operator==(const IoMTypeKey &, const IoMTypeKey &) = default;
};
