#pragma once

// The controller-communications service: the table of controllers found on
// the network (one NodeInfo per NodeKey), their authentication, and the
// delivery of live-output records to them.
//
// Stand-in: there is no discovery, session or network traffic yet. The node
// table is filled through setNodeInfo and removeNode and the authentication
// through setAuthenticated, each announcing its signal as discovery would.
// A received OutputLive::DmxOutputEvent is accepted and dropped (no node has
// an open session). releaseLiveOutput sends nothing but removes the queued
// live-output events. It keeps the GUI features manager it is made with, its
// project-open test, whether it was started and the direct-connect
// addresses, for the discovery to come (nothing connects to them yet);
// resource queries are not here yet.
//
// Thread: GUI; records reach it as posted events.

#include "applications/common/CommonGlobal.h"
#include "components/lx_engine/output/NodeKey.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <functional>
#include <map>
#include <set>

class GuiFeaturesManager;

struct QUELBY_COMMON_EXPORT NodeInfo
{
    NodeKey key;
    // The project the controller reports as loaded; null when none.
    QUuid projectUuid;
};

class QUELBY_COMMON_EXPORT NodeController : public QObject
{
    Q_OBJECT

public:
    using NodeTable = std::map<NodeKey, NodeInfo>;

    explicit NodeController(QObject *parent = nullptr);
    // `features`: the application's GUI features manager (not owned; may be
    // null), which decides the optional device kinds the discovery offers.
    explicit NodeController(GuiFeaturesManager *features, QObject *parent = nullptr);
    ~NodeController() override;

    GuiFeaturesManager *guiFeaturesManager() const { return m_features; }
    // Whether a project is open, asked before a controller's project state
    // is compared with the open one; false without a test.
    void setProjectOpenTest(std::function<bool()> test) { m_projectOpenTest = std::move(test); }
    bool isProjectOpen() const { return m_projectOpenTest && m_projectOpenTest(); }
    // Starts the service (once; later calls do nothing).
    void start() { m_started = true; }
    bool isStarted() const { return m_started; }

    // Replaces the addresses of the controllers reached by address rather
    // than by discovery.
    void setDirectConnectAddresses(const std::set<QString> &addresses) { m_directConnectAddresses = addresses; }
    const std::set<QString> &directConnectAddresses() const { return m_directConnectAddresses; }

    // A copy of the node table.
    NodeTable nodeInfos() const { return m_nodes; }
    // True when the controller needs no further authentication.
    bool isAuthenticated(const NodeKey &key) const;

    // Tells every known controller to leave live output, then drops every
    // queued live-output event addressed to this object.
    void releaseLiveOutput();

    // Adds the node (nodeFound) or replaces its entry (nodeConfigChanged).
    void setNodeInfo(const NodeInfo &info);
    // Removes the node (nodeLost); nothing for an unknown key.
    void removeNode(const NodeKey &key);
    // Announces nodeAuthenticated or nodeUnauthenticated when the state
    // changes.
    void setAuthenticated(const NodeKey &key, bool authenticated);

    bool event(QEvent *event) override;

Q_SIGNALS:
    void nodeFound(const NodeKey &key);
    void nodeLost(const NodeKey &key);
    void nodeConfigChanged(const NodeKey &key);
    void nodeAuthenticated(const NodeKey &key);
    void nodeUnauthenticated(const NodeKey &key);

private:
    GuiFeaturesManager *m_features = nullptr;
    std::function<bool()> m_projectOpenTest;
    bool m_started = false;
    NodeTable m_nodes;
    std::set<NodeKey> m_authenticated;
    std::set<QString> m_directConnectAddresses;
};
