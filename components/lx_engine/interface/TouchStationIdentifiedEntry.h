#pragma once

// One entry of a touch station's identified-entry map (value code 571,
// registered under the name "TouchStation"): an id and a text.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT TouchStationIdentifiedEntry
{
    static constexpr int kRecordTag = 571;

    QUuid uuid;
    QString text;

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const TouchStationIdentifiedEntry &, const TouchStationIdentifiedEntry &) = default;
};
