#include "applications/common/comms/OnlineCloudProviderLibrary.h"

OnlineCloudProviderLibrary::OnlineCloudProviderLibrary(QString downloadsFolder, QNetworkProxy proxy, QObject *parent)
    : QObject(parent)
    , m_downloadsFolder(std::move(downloadsFolder))
    , m_proxy(std::move(proxy))
{
}

OnlineCloudProviderLibrary::~OnlineCloudProviderLibrary() = default;
