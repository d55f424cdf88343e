#include "applications/lanterix/models/BrowserModel.h"

namespace {
BrowserModel *s_instance = nullptr;
}

BrowserModel::BrowserModel(GuiFeaturesManager *features, PixtureContainerMap *pixtureContainers)
    : m_features(features)
    , m_pixtureContainers(pixtureContainers)
{
}

BrowserModel::~BrowserModel() = default;

BrowserModel *BrowserModel::instance()
{
    return s_instance;
}

BrowserModel &BrowserModel::create(GuiFeaturesManager *features, PixtureContainerMap *pixtureContainers)
{
    // Never deleted: every browser of every window uses it until the process ends.
    if (!s_instance)
        s_instance = new BrowserModel(features, pixtureContainers);
    return *s_instance;
}

void BrowserModel::flush()
{
    if (m_resetPending) {
        m_resetPending = false;
        reset();
    }
    if (m_expansionChangePending) {
        m_expansionChangePending = false;
        Q_EMIT expansionChanged();
    }
}
