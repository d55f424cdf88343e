#include "applications/common/comms/CloudConnection.h"

CloudConnection::CloudConnection(QObject *parent)
    : QObject(parent)
{
}

CloudConnection::~CloudConnection() = default;

void CloudConnection::setOriginDomain(const QByteArray &domain)
{
    if (domain == m_originDomain)
        return;
    // The site belongs to the previous portal.
    if (!m_siteId.isEmpty()) {
        m_siteId.clear();
        Q_EMIT siteChanged();
    }
    endLogin();
    m_originDomain = domain;
    Q_EMIT originDomainChanged();
}

void CloudConnection::setApiDomain(const QString &domain)
{
    if (domain == m_apiDomain)
        return;
    m_apiDomain = domain;
    endLogin();
}

void CloudConnection::setSiteId(const QString &siteId)
{
    if (siteId == m_siteId)
        return;
    m_siteId = siteId;
    Q_EMIT connectedToSiteChanged(isConnectedToSite());
    Q_EMIT siteChanged();
}

void CloudConnection::clear()
{
    const bool hadOrigin = !m_originDomain.isEmpty();
    m_originDomain.clear();
    m_apiDomain.clear();
    m_siteId.clear();
    endLogin();
    if (hadOrigin)
        Q_EMIT originDomainChanged();
}

void CloudConnection::endLogin()
{
    m_connected = false;
    Q_EMIT connectedChanged(false);
    Q_EMIT connectedToSiteChanged(false);
}
