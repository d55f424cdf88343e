#include "applications/common/appengine/DaliController.h"

DaliController::DaliController(NodeController *nodeController, PatchCache *patchCache, QObject *parent)
    : QObject(parent)
    , m_nodeController(nodeController)
    , m_patchCache(patchCache)
{
}

DaliController::~DaliController() = default;

void DaliController::selectInterface(qint32 daliInterface)
{
    if (daliInterface == m_currentInterface)
        return;
    m_currentInterface = daliInterface;
    Q_EMIT interfaceChanged(daliInterface);
}

void DaliController::deactivateProject()
{
    selectInterface(-1);
}
