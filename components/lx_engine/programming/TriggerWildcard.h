#pragma once

// One wildcard of a trigger's byte string (value code 168): a token that
// stands for a value captured from, or inserted into, the data. Its kind,
// the byte offset it sits at, its length (65535 unbounded), its range and the
// variable it captures into (65535 none); the text forms of serial data give
// the fields their meaning.
//
// Stored form: element 168 around {kind quint8, position quint16, length
// quint16, range quint32, variableIndex quint16}; streams older than version
// 87 have no range, which then loads as 0.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT TriggerWildcard
{
    static constexpr int kRecordTag = 168;
    // The first version that stores the range.
    static constexpr quint16 kRangeVersion = 87;

    quint8 kind = 0;
    quint16 position = 0;
    quint16 length = 0;
    quint32 range = 0;
    quint16 variableIndex = 0;

    // The fields inside element 168; load throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const TriggerWildcard &, const TriggerWildcard &) = default;
};
