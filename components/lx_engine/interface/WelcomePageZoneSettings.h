#pragma once

// One zone of a touch station's welcome page (value code 555): the zone's
// kind and its value (for kind 2 a welcome text).
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QVariant>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT WelcomePageZoneSettings
{
    static constexpr int kRecordTag = 555;

    quint8 zoneKind = 0;
    QVariant value; // invalid

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const WelcomePageZoneSettings &, const WelcomePageZoneSettings &) = default;
};
