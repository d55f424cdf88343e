#pragma once

// The animation played when a themed item changes to a skin (value code 147):
// its duration and its easing curve.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT SkinTransition
{
    static constexpr int kRecordTag = 147;

    int duration = 300; // milliseconds
    int easing = 3;     // a QEasingCurve::Type value; 3 is InOutQuad

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const SkinTransition &, const SkinTransition &) = default;
};
