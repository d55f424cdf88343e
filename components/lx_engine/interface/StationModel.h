#pragma once

// The model of a station (value code 450): model name and id, the catalogue
// device type of the model (255 when not set) and the panel's screen size.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QUuid>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT StationModel
{
    static constexpr int kRecordTag = 450;

    QString modelName;
    QUuid modelId;
    quint8 deviceType = 0xFF; // the model class byte
    QSize resolution;         // invalid (-1 x -1) until set

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const StationModel &, const StationModel &) = default;
};
