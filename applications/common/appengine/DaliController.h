#pragma once

// Runs DALI commissioning jobs on the controllers that carry the project's DALI interfaces.
//
// Stand-in: it lacks the jobs, their caches, the online state and the change operations; it
// keeps the selected interface only.
//
// Thread: GUI. Owned by the application engine; borrows the node controller and the process-wide
// patch cache.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QObject>

class NodeController;
class PatchCache;

class QUELBY_COMMON_EXPORT DaliController : public QObject
{
    Q_OBJECT

public:
    explicit DaliController(NodeController *nodeController, PatchCache *patchCache, QObject *parent = nullptr);
    ~DaliController() override;

    // The selected DALI interface; -1 none.
    qint32 currentInterface() const { return m_currentInterface; }

    // Selects a DALI interface (-1 none); emits interfaceChanged when the selection changes.
    void selectInterface(qint32 daliInterface);

    // Selects no interface and clears its jobs and caches (project deactivation).
    void deactivateProject();

Q_SIGNALS:
    void interfaceChanged(qint32 daliInterface);

private:
    NodeController *m_nodeController = nullptr;
    PatchCache *m_patchCache = nullptr;
    qint32 m_currentInterface = -1;
};
