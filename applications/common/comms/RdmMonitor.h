#pragma once

// The RDM state of each output of the project's controllers.
//
// Stand-in: it lacks the RDM state, discovery requests and the change operations.
//
// Thread: GUI. Owned by the application engine.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QObject>

class NodeController;

class QUELBY_COMMON_EXPORT RdmMonitor : public QObject
{
    Q_OBJECT

public:
    explicit RdmMonitor(NodeController *nodeController, QObject *parent = nullptr);
    ~RdmMonitor() override;

private:
    NodeController *m_nodeController = nullptr;
};
