#include "applications/common/comms/RdmMonitor.h"

RdmMonitor::RdmMonitor(NodeController *nodeController, QObject *parent)
    : QObject(parent)
    , m_nodeController(nodeController)
{
}

RdmMonitor::~RdmMonitor() = default;
