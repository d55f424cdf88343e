#include "applications/lanterix/widgets/CloudLoginAction.h"

#include "applications/common/comms/CloudConnection.h"

#include <QtGui/QIcon>

CloudLoginAction::CloudLoginAction(CloudConnection *connection, QObject *parent)
    : QAction(parent)
    , m_connection(connection)
{
    connect(m_connection, &CloudConnection::connectedChanged, this, &CloudLoginAction::refresh);
    connect(m_connection, &CloudConnection::connectedToSiteChanged, this, &CloudLoginAction::refresh);
    // Visibility follows the chosen site, which may change while the login
    // state does not.
    connect(m_connection, &CloudConnection::siteChanged, this, &CloudLoginAction::refresh);
    refresh();
}

void CloudLoginAction::refresh()
{
    if (m_connection->isConnected()) {
        setIcon(QIcon(QStringLiteral("qlby:/icons/cloud_online.svg")));
        setToolTip(tr("Connected to Remote Site"));
    } else {
        setIcon(QIcon(QStringLiteral("qlby:/icons/cloud_offline.svg")));
        setToolTip(tr("Not connected to Remote Site"));
    }
    setVisible(!m_connection->siteId().isEmpty());
}
