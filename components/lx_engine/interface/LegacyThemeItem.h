#pragma once

// One item of the older stored form of a station theme reference (value code
// 504, registered under the name "LegacyStreamedData"): a text and a byte.
// The Theme load of streams 355 to 371 reads such items and drops them;
// nothing writes them but tests that build those streams.
// Stored form: QString text; quint8 value.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT LegacyThemeItem
{
    static constexpr int kRecordTag = 504;

    quint8 value = 0;
    QString text;

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const LegacyThemeItem &, const LegacyThemeItem &) = default;
};
