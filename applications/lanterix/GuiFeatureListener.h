#pragma once

// Mix-in base of every widget, model or service that depends on optional
// GUI features: it watches a set of features and is called back
// (featureStateChanged) synchronously inside each update of the
// GuiFeaturesManager in which the answer of a watched feature changed.
//
// Construction registers with the manager and destruction unregisters, so a
// listener never outlives its registration; the manager must outlive the
// listener. When the manager has no listener id left the listener is never
// called (the queries still work).
//
// Thread: GUI only. Ownership: the manager is not owned.

#include "applications/lanterix/GuiFeaturesManager.h"
#include "applications/lanterix/LanterixGlobal.h"

#include <optional>

class LANTERIX_EXPORT GuiFeatureListener
{
public:
    explicit GuiFeatureListener(GuiFeaturesManager &manager);
    virtual ~GuiFeatureListener();
    GuiFeatureListener(const GuiFeatureListener &) = delete;
    GuiFeatureListener &operator=(const GuiFeatureListener &) = delete;

    // Adds or drops a feature (0 to 51; others are ignored) from the watched set.
    void setFeatureWatched(qint32 feature, bool watched = true);
    const GuiFeatureSet &watchedFeatures() const { return m_watched; }
    // False when the manager had no id left for this listener.
    bool isRegistered() const { return m_id.has_value(); }

    // The manager's answers.
    bool isFeatureEnabled(qint32 feature) const { return m_manager.isFeatureEnabled(feature); }
    bool isFeatureDisabled(qint32 feature) const { return m_manager.isFeatureDisabled(feature); }
    bool isFeatureRequired(qint32 feature) const { return m_manager.isFeatureRequired(feature); }

protected:
    // `changed`: the watched features whose answers changed; never empty.
    virtual void featureStateChanged(const GuiFeatureSet &changed) = 0;

private:
    GuiFeaturesManager &m_manager;
    GuiFeatureSet m_watched;
    std::optional<GuiFeaturesManager::ListenerId> m_id;
};
