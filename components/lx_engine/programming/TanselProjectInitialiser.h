#pragma once

// The settings of a new project from the new-project questions: name,
// author and notes, the site location with its daylight-saving rule, and the
// reserved 16-bit value. The new-project defaults copy all of them into the
// project properties.
//
// Thread: GUI. Owned by the asker until the new project has been initialised.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/LocationData.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "zephon_core/app/ArchiveProjectInitialiser.h"

#include <QtCore/QString>

class LX_ENGINE_EXPORT TanselProjectInitialiser : public ArchiveProjectInitialiser
{
public:
    // Gives `uuid` a new random value; every other field its default.
    TanselProjectInitialiser();
    ~TanselProjectInitialiser() override;
    TanselProjectInitialiser(const TanselProjectInitialiser &) = default;
    TanselProjectInitialiser &operator=(const TanselProjectInitialiser &) = default;

    QString projectName;
    QString author;
    QString notes;
    // Coordinates unset (first byte 255), time offset 0, no region, both
    // rules zero, daylight saving off, until the questions fill them.
    LocationData location;
    quint16 reservedValue = ProjectProperties::kDefaultReservedValue;
};
