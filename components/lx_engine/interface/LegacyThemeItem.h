#pragma once

// One item of the older stored form of a station theme reference (value code
// 504, registered under the name "LegacyStreamedData"): a byte and a text.
// The Theme load reads such items and drops them; nothing writes them.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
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
