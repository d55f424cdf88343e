#pragma once

// The settings of a project about to be created, carried from the
// application's new-project questions to the new-project defaults. The
// application derives its own carrier with the rest of the settings.
//
// Thread: GUI. Owned by whoever asked for it until the new project has been
// initialised.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QUuid>

class ZEPHON_CORE_EXPORT ArchiveProjectInitialiser
{
public:
    ArchiveProjectInitialiser() = default;
    virtual ~ArchiveProjectInitialiser();
    ArchiveProjectInitialiser(const ArchiveProjectInitialiser &) = default;
    ArchiveProjectInitialiser &operator=(const ArchiveProjectInitialiser &) = default;

    // The UUID under which the new project's working folder is made. The
    // project itself takes the UUID of its newly created database.
    QUuid uuid;
};
