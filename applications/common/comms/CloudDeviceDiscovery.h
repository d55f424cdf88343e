#pragma once

// Reports the devices the cloud portal knows for the linked site to the node controller.
//
// Stand-in: it lacks the device queries and their reports.
//
// Thread: GUI. Owned by the application engine.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QObject>

class CloudConnection;
class NodeController;

class QUELBY_COMMON_EXPORT CloudDeviceDiscovery : public QObject
{
    Q_OBJECT

public:
    explicit CloudDeviceDiscovery(CloudConnection *cloudConnection, NodeController *nodeController, QObject *parent = nullptr);
    ~CloudDeviceDiscovery() override;

private:
    CloudConnection *m_cloudConnection = nullptr;
    NodeController *m_nodeController = nullptr;
};
