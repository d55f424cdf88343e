#include "applications/common/comms/RdmMonitor.h"

RdmMonitor::RdmMonitor(NodeController *nodeController, QObject *parent)
    : QObject(parent)
    , m_nodeController(nodeController)
{
}

RdmMonitor::~RdmMonitor() = default;

void RdmMonitor::requestDiscovery(Archive::ObjectId universeId)
{
    m_pendingDiscovery = universeId;
}

void RdmMonitor::flushDiscoveryRequest()
{
    if (!m_pendingDiscovery)
        return;
    const Archive::ObjectId universeId = *m_pendingDiscovery;
    m_pendingDiscovery.reset();
    Q_EMIT discoveryRequested(universeId);
}
