#pragma once

// The two zones of a touch station's welcome page (value code 554).
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/WelcomePageZoneSettings.h"

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT WelcomePageSettings
{
    static constexpr int kRecordTag = 554;

    WelcomePageZoneSettings firstZone;
    WelcomePageZoneSettings secondZone;

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const WelcomePageSettings &, const WelcomePageSettings &) = default;
};
