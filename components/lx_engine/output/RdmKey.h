#pragma once

// The RDM identity a fixture model answers to (value code 297): the ESTA
// manufacturer id, the RDM device model id and the RDM personality. A model
// keeps its keys in an ordered set; keys order by manufacturer, then device
// model, then personality, all unsigned.
//
// Stored form: element 297 around {manufacturerId quint16, deviceModelId
// quint16, personality quint8}. Streams older than the model's set form hold
// the three fields bare (see FixtureModelSpec).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

#include <compare>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT RdmKey
{
    static constexpr int kRecordTag = 297;

    quint16 manufacturerId = 0;
    quint16 deviceModelId = 0;
    quint8 personality = 0;

    // The fields inside element 297; load throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const RdmKey &, const RdmKey &) = default;
    friend std::strong_ordering operator<=>(const RdmKey &, const RdmKey &) = default;
};
