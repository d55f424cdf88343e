#pragma once

// The connection to the cloud portal: which portal (origin domain and API
// domain) and which site of it the open project is linked to, and the login
// to it. Every setter ignores a value equal to the current one, so that
// re-applying a project's settings announces nothing.
//
// A different origin domain belongs to another portal: the site id is emptied
// first (siteChanged when one was set) and the login ends before the new
// domain is stored and announced. A different API domain ends the login. A
// different site id is stored and announced with siteChanged.
//
// Stand-in: it lacks the login itself (sessions, two-factor step, tokens),
// the portal requests and the site's cached data; isConnected is always
// false, so ending a login only re-reports the states.
//
// Thread: GUI. Owned by the application engine.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

class QUELBY_COMMON_EXPORT CloudConnection : public QObject
{
    Q_OBJECT

public:
    explicit CloudConnection(QObject *parent = nullptr);
    ~CloudConnection() override;

    // Latin-1 host name of the portal; empty when none.
    const QByteArray &originDomain() const { return m_originDomain; }
    const QString &apiDomain() const { return m_apiDomain; }
    // The linked site; empty when none.
    const QString &siteId() const { return m_siteId; }
    bool isConnected() const { return m_connected; }
    bool isConnectedToSite() const { return m_connected && !m_siteId.isEmpty(); }

    void setOriginDomain(const QByteArray &domain);
    void setApiDomain(const QString &domain);
    void setSiteId(const QString &siteId);
    // Empties the origin domain and the other remote-site texts and ends the
    // login; originDomainChanged only when an origin domain had been set.
    void clear();

Q_SIGNALS:
    void originDomainChanged();
    void siteChanged();
    void connectedChanged(bool connected);
    void connectedToSiteChanged(bool connected);

private:
    // Drops the session and reports both connection states.
    void endLogin();

    QByteArray m_originDomain;
    QString m_apiDomain;
    QString m_siteId;
    bool m_connected = false;
};
