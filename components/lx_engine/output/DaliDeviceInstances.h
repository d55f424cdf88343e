#pragma once

// The configuration of one DALI-2 control device (IEC 62386-103) on a DALI
// interface, kept per short address (value code 671): a flag byte, the number
// of instances the device has, and the instances configured so far by
// instance number (value code 672 each).
//
// Instance types, event schemes and event filters are stored as the DALI
// commissioning writes them; only the low 24 bits of the filter are used.
//
// Stored form: element 671 around {u8 instanceCount; "map" element of (u8
// instance number, element 672 {u8 instanceType; bool enabled; u8
// primaryGroup; i32 eventScheme; u8 eventPriority; u32 eventFilter}); u8
// flags}. The flags byte exists from format 689 on; older files leave it 0.
// Loading replaces the instance map.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QtGlobal>

#include <map>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT DaliDeviceInstances
{
public:
    static constexpr int kRecordTag = 671;
    // First format version whose device records carry the flags byte.
    static constexpr quint16 kFlagsVersion = 689;
    // Flag bit: the DALI views show the address as occupied even when the
    // device has no instances.
    static constexpr quint8 kFlagShowOccupied = 0x01;

    struct LX_ENGINE_EXPORT Instance
    {
        static constexpr int kRecordTag = 672;
        static constexpr quint8 kUnknownType = 255;
        static constexpr quint8 kNoGroup = 255;

        quint8 instanceType = kUnknownType;
        bool enabled = true;
        quint8 primaryGroup = kNoGroup;
        qint32 eventScheme = 0;
        quint8 eventPriority = 4;
        quint32 eventFilter = 0;

        void save(OutStream &stream) const;
        void load(InStream &stream);

        friend bool operator==(const Instance &, const Instance &) = default;
    };

    using Instances = std::map<quint8, Instance>;

    quint8 flags = 0;
    quint8 instanceCount = 0;
    Instances instances;

    void save(OutStream &stream) const;
    void load(InStream &stream);

    friend bool operator==(const DaliDeviceInstances &, const DaliDeviceInstances &) = default;
};
