#include "applications/lanterix/GuiFeatureListener.h"

GuiFeatureListener::GuiFeatureListener(GuiFeaturesManager &manager)
    : m_manager(manager)
{
    m_id = m_manager.addListener([this](const GuiFeatureSet &changed) {
        const GuiFeatureSet watchedChanges = changed & m_watched;
        if (watchedChanges.any())
            featureStateChanged(watchedChanges);
    });
}

GuiFeatureListener::~GuiFeatureListener()
{
    if (m_id)
        m_manager.removeListener(*m_id);
}

void GuiFeatureListener::setFeatureWatched(qint32 feature, bool watched)
{
    if (feature >= 0 && feature < GuiFeatures::kFeatureCount)
        m_watched.set(std::size_t(feature), watched);
}
