#include "applications/lanterix/models/BrowserModelProxy.h"

BrowserModelProxy::BrowserModelProxy(int mode, GuiFeaturesManager &features, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_mode(mode)
    , m_features(features)
{
}
