#include "applications/common/appengine/OnlineFixtureLibrary.h"

OnlineFixtureLibrary::OnlineFixtureLibrary(QUrl baseAddress, QString systemFolder, QString userFolder, QString downloadsFolder, QNetworkProxy proxy, QObject *parent)
    : QObject(parent)
    , m_baseAddress(std::move(baseAddress))
    , m_systemFolder(std::move(systemFolder))
    , m_userFolder(std::move(userFolder))
    , m_downloadsFolder(std::move(downloadsFolder))
    , m_proxy(std::move(proxy))
{
}

OnlineFixtureLibrary::~OnlineFixtureLibrary() = default;
