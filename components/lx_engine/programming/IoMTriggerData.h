#pragma once

// The IO-module payload of a trigger, condition or action of IO-module kind:
// the number of the type among the owning IO module's declarations for the
// owner's kind, the IO-module instance (array 41) it runs on, and its property
// values by name. A fresh payload has both numbers unset (all bits set) and
// no properties.
//
// Stored form (no element of its own; the owner's form places it): type
// number quint16, instance number qint32, then the properties as a "map"
// element (8) {count quint32, per entry QString name and QVariant value}.
//
// Thread: a plain value; that of its owner. Parameter records hold it through
// a shared pointer and copy it deeply (see TriggerConditionData).

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QVariantMap>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT IoMTriggerData
{
    static constexpr quint16 kNoType = 0xFFFF;

    quint16 typeNumber = kNoType;
    // Object number in array 41; -1 for none.
    qint32 instanceNumber = -1;
    QVariantMap properties;

    // load replaces every field; it throws the stream's std::runtime_error on
    // short or damaged input (a property count above
    // Archive::kMaxStoredCount included).
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const IoMTriggerData &, const IoMTriggerData &) = default;
};
