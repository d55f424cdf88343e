#include "applications/lanterix/GuiFeaturesManager.h"

#include "components/lx_engine/appengine/GuiFeatureUsage.h"
#include "components/lx_engine/appengine/UsageTracker.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectChangeSignal.h"

#include <algorithm>

namespace {

// The feature whose content rule needs both markers below, not itself.
constexpr qint32 kFeatureNeedingBothMarkers = 22;
constexpr qint32 kFirstMarker = 53;
constexpr qint32 kSecondMarker = 54;

// The usage tracker's GUI-feature counts, read once per update: a referenced
// feature is one some object uses (it must be available whatever its state);
// an implied one is one the project's content makes available while its
// state is Auto. An absent record answers false to both.
class FeatureUsage
{
public:
    FeatureUsage() : m_record(UsageTracker::record<GuiFeatureUsage>()) {}

    bool isGuiFeatureReferenced(qint32 feature) const { return m_record && m_record->featureUsers.contains(feature); }
    bool isGuiFeatureImplied(qint32 feature) const { return m_record && m_record->featureEnablers.contains(feature); }

private:
    Archive::ConstObjectPtr<GuiFeatureUsage> m_record;
};

bool testBit(const GuiFeatureSet &set, qint32 feature)
{
    return feature >= 0 && feature < GuiFeatures::kFeatureCount && set.test(std::size_t(feature));
}

} // namespace

GuiFeaturesManager::GuiFeaturesManager(QObject *parent)
    : QObject(parent), m_freeIds(kListenerIdStep)
{
    m_freeIds.set();
}

GuiFeaturesManager::~GuiFeaturesManager() = default;

bool GuiFeaturesManager::isFeatureEnabled(qint32 feature) const
{
    return testBit(m_enabled, feature);
}

bool GuiFeaturesManager::isFeatureDisabled(qint32 feature) const
{
    return testBit(m_disabled, feature);
}

bool GuiFeaturesManager::isFeatureRequired(qint32 feature) const
{
    return testBit(m_required, feature);
}

void GuiFeaturesManager::activateProject()
{
    const auto features = Archive::getObject<GuiFeatures>(GuiFeatures::kObjectId);
    if (features)
        updateStates(*features);
}

void GuiFeaturesManager::deactivateProject()
{
    m_enabled.reset();
    m_required.reset();
    m_disabled.reset();
}

void GuiFeaturesManager::guiFeaturesChanged(const Archive::ObjectChangeSignal &change)
{
    const Archive::ConstObjectPtr<GuiFeatures> now(change.newObject());
    if (!now)
        return;
    const Archive::ConstObjectPtr<GuiFeatures> before(change.oldObject());
    if (before && before->states() == now->states())
        return;
    updateStates(*now);
}

void GuiFeaturesManager::featureUsageChanged(const Archive::ObjectChangeSignal &change)
{
    const Archive::ConstObjectPtr<GuiFeatureUsage> now(change.newObject());
    const Archive::ConstObjectPtr<GuiFeatureUsage> before(change.oldObject());
    if (now.get() == before.get() || (now && before && *now == *before))
        return;
    activateProject();
}

void GuiFeaturesManager::updateStates(const GuiFeatures &features)
{
    const GuiFeatureSet oldEnabled = m_enabled;
    const GuiFeatureSet oldRequired = m_required;
    const GuiFeatureSet oldDisabled = m_disabled;
    GuiFeatureSet enabled;
    GuiFeatureSet required;
    GuiFeatureSet disabled;

    const FeatureUsage usage;
    for (qint32 feature = 0; feature < GuiFeatures::kFeatureCount; ++feature) {
        const GuiFeatures::State state = features.state(feature);
        const bool referenced = usage.isGuiFeatureReferenced(feature);
        bool implied = false;
        if (state != GuiFeatures::Disabled) {
            implied = feature == kFeatureNeedingBothMarkers
                          ? usage.isGuiFeatureImplied(kFirstMarker) && usage.isGuiFeatureImplied(kSecondMarker)
                          : usage.isGuiFeatureImplied(feature);
        }
        if (referenced || implied || state == GuiFeatures::Enabled) {
            enabled.set(std::size_t(feature));
            required.set(std::size_t(feature), referenced);
        }
        disabled.set(std::size_t(feature), state == GuiFeatures::Disabled);
    }
    m_enabled = enabled;
    m_required = required;
    m_disabled = disabled;

    const GuiFeatureSet changed = (enabled ^ oldEnabled) | (required ^ oldRequired) | (disabled ^ oldDisabled);
    // Walk by id rather than over the map: a callback may add or remove
    // listeners (widgets come and go while they react). A removed one is not
    // called again; one added with a higher id is called in this round.
    for (auto next = m_listeners.begin(); next != m_listeners.end();) {
        const ListenerId id = next->first;
        const Callback callback = next->second; // a copy: the listener may remove itself
        callback(changed);
        next = m_listeners.upper_bound(id);
    }
}

std::optional<GuiFeaturesManager::ListenerId> GuiFeaturesManager::addListener(Callback callback)
{
    auto id = m_freeIds.find_first();
    if (id == BitVector::npos) {
        const std::size_t size = m_freeIds.size();
        if (size >= kListenerIdLimit)
            return std::nullopt;
        m_freeIds.resize(std::min<std::size_t>(size + kListenerIdStep, kListenerIdLimit), true);
        id = size;
    }
    m_freeIds.reset(id);
    m_listeners.emplace(ListenerId(id), std::move(callback));
    return ListenerId(id);
}

void GuiFeaturesManager::removeListener(ListenerId id)
{
    if (m_listeners.erase(id) > 0)
        m_freeIds.set(id);
}
