#pragma once

// The key of a device of another maker within the project (value code 753):
// its product and its device number.
//
// Stored form: element 753 around {type quint16, number quint8}.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/ThirdPartyDevices.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT ThirdPartyDeviceKey
{
    static constexpr int kRecordTag = 753;

    ThirdPartyDevices::HardwareType type = ThirdPartyDevices::HardwareType::INVALID;
    quint8 number = 0;

    // The fields inside element 753; load throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const ThirdPartyDeviceKey &, const ThirdPartyDeviceKey &) = default;
};
