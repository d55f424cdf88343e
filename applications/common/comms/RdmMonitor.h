#pragma once

// The RDM state of each output of the project's controllers.
//
// Stand-in: it lacks the RDM state and the change operations; it keeps one
// pending discovery request, emitted when an edit has finished.
//
// Thread: GUI. Owned by the application engine.

#include "applications/common/CommonGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QObject>

#include <optional>

class NodeController;

class QUELBY_COMMON_EXPORT RdmMonitor : public QObject
{
    Q_OBJECT

public:
    explicit RdmMonitor(NodeController *nodeController, QObject *parent = nullptr);
    ~RdmMonitor() override;

    // Asks for RDM discovery of universe `universeId` (array 30) once the
    // running edit has finished; a later request replaces an earlier one.
    void requestDiscovery(Archive::ObjectId universeId);
    // After an edit: emits the pending request, if any, and forgets it.
    void flushDiscoveryRequest();

Q_SIGNALS:
    void discoveryRequested(Archive::ObjectId universeId);

private:
    NodeController *m_nodeController = nullptr;
    std::optional<Archive::ObjectId> m_pendingDiscovery;
};
