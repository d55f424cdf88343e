#pragma once

// A one-byte kind of the station family. Two registered value types share
// this one layout: the station model class (value code 449, kRecordTag) and
// the page template type (value code 452, kPageTemplateTypeTag). No stored
// form frames the byte with either code; owners store it bare.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT StationModelClass
{
    static constexpr int kRecordTag = 449;
    static constexpr int kPageTemplateTypeTag = 452;

    quint8 value = 0;

    // Refused under kRecordTag, whichever of the two codes the byte stands for.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const StationModelClass &, const StationModelClass &) = default;
};
