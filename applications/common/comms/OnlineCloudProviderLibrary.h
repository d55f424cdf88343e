#pragma once

// The list of cloud providers, downloaded into the downloads folder.
//
// Stand-in: it lacks the download and the list.
//
// Thread: GUI. Owned by the application engine.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QString>
#include <QtNetwork/QNetworkProxy>
#include <QtCore/QObject>

class QUELBY_COMMON_EXPORT OnlineCloudProviderLibrary : public QObject
{
    Q_OBJECT

public:
    explicit OnlineCloudProviderLibrary(QString downloadsFolder, QNetworkProxy proxy, QObject *parent = nullptr);
    ~OnlineCloudProviderLibrary() override;

    const QString &downloadsFolder() const { return m_downloadsFolder; }

private:
    QString m_downloadsFolder;
    QNetworkProxy m_proxy;
};
