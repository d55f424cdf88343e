#pragma once

// The online fixture library: fetches the index, tables and fixture definitions from the maker's
// server into the downloads folder.
//
// Stand-in: it lacks the downloads, the index and the model; it holds its address and folders
// only.
//
// Thread: GUI. Owned by the application engine.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkProxy>
#include <QtCore/QObject>

class QUELBY_COMMON_EXPORT OnlineFixtureLibrary : public QObject
{
    Q_OBJECT

public:
    explicit OnlineFixtureLibrary(QUrl baseAddress, QString systemFolder, QString userFolder, QString downloadsFolder, QNetworkProxy proxy, QObject *parent = nullptr);
    ~OnlineFixtureLibrary() override;

    const QUrl &baseAddress() const { return m_baseAddress; }

    const QString &downloadsFolder() const { return m_downloadsFolder; }

Q_SIGNALS:
    void newFixtureDownloaded();
    // `code` names what failed.
    void onlineFixtureLibraryError(int code);

private:
    QUrl m_baseAddress;
    QString m_systemFolder;
    QString m_userFolder;
    QString m_downloadsFolder;
    QNetworkProxy m_proxy;
};
