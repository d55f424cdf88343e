#include "applications/common/comms/NodeController.h"

#include "components/lx_engine/playback/DmxOutputEvent.h"

#include <QtCore/QCoreApplication>

NodeController::NodeController(QObject *parent)
    : QObject(parent)
{
}

NodeController::NodeController(GuiFeaturesManager *features, QObject *parent)
    : QObject(parent)
    , m_features(features)
{
}

NodeController::~NodeController() = default;

bool NodeController::isAuthenticated(const NodeKey &key) const
{
    return m_authenticated.count(key) != 0;
}

void NodeController::releaseLiveOutput()
{
    QCoreApplication::removePostedEvents(this, OutputLive::DmxOutputEvent::eventType());
}

void NodeController::setNodeInfo(const NodeInfo &info)
{
    const bool known = m_nodes.count(info.key) != 0;
    m_nodes[info.key] = info;
    if (known)
        Q_EMIT nodeConfigChanged(info.key);
    else
        Q_EMIT nodeFound(info.key);
}

void NodeController::removeNode(const NodeKey &key)
{
    if (m_nodes.erase(key) != 0)
        Q_EMIT nodeLost(key);
}

void NodeController::setAuthenticated(const NodeKey &key, bool authenticated)
{
    if (authenticated == isAuthenticated(key))
        return;
    if (authenticated) {
        m_authenticated.insert(key);
        Q_EMIT nodeAuthenticated(key);
    } else {
        m_authenticated.erase(key);
        Q_EMIT nodeUnauthenticated(key);
    }
}

bool NodeController::event(QEvent *event)
{
    if (event->type() == OutputLive::DmxOutputEvent::eventType())
        return true; // no open session to send it on
    return QObject::event(event);
}
