#include "applications/common/comms/CloudDeviceDiscovery.h"

CloudDeviceDiscovery::CloudDeviceDiscovery(CloudConnection *cloudConnection, NodeController *nodeController, QObject *parent)
    : QObject(parent)
    , m_cloudConnection(cloudConnection)
    , m_nodeController(nodeController)
{
}

CloudDeviceDiscovery::~CloudDeviceDiscovery() = default;
