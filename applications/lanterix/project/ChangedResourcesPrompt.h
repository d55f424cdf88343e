#pragma once

// The question put to the user when a project opens and some of its stored
// resources differ from their source files: which of them to reload, and the
// project's update choice from now on (updateProjectResources asks it).
//
// Thread: GUI for an interactive implementation.

#include "applications/lanterix/LanterixGlobal.h"
#include "components/lx_engine/programming/TanselProjectResourceManager.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QUuid>

#include <vector>

// Asks the user which changed resources to reload.
class LANTERIX_EXPORT ChangedResourcesPrompt
{
public:
    struct Request
    {
        std::vector<ChangedResource> resources; // one row each, in order
        QSet<QUuid> unticked;                   // rows shown unticked (sources never accepted)
        qint32 choice = 0;                      // the update choice shown at first
        bool confirmSources = false;            // rows stay pickable under choice 1 too
    };
    struct Answer
    {
        bool accepted = false;
        qint32 choice = 0;        // the choice selected when accepted
        QList<QUuid> unticked;    // the identities of the rows left unticked
    };

    virtual ~ChangedResourcesPrompt();
    // Shows the request and waits for the user's answer.
    virtual Answer ask(const Request &request) = 0;
};
