#pragma once

// Which variant of the project container a save writes: the whole project
// (controller -1) or one controller's share, with the resources to include
// and those the controller already holds. Built by the caller of the
// container save. A plain value; any thread.

#include <QtCore/QSet>
#include <QtCore/QUuid>

struct ControllerSaveSelection
{
    // -1: the whole project; otherwise the controller's object number.
    qint32 controller = -1;
    // Copied into the controller manifest.
    qint32 secondNumber = -1;
    // Resource usage types to include (a mask of resource kinds).
    quint32 resourceTypeFlags = 0;
    // Resources included whatever their usage.
    QSet<QUuid> mustInclude;
    // Resources and frame files the controller already holds: written as
    // empty entries under their normal names.
    QSet<QUuid> alreadyPresent;

    bool isWholeProject() const { return controller < 0; }

    static ControllerSaveSelection wholeProject(quint32 resourceTypeFlags)
    {
        ControllerSaveSelection selection;
        selection.resourceTypeFlags = resourceTypeFlags;
        return selection;
    }
};
