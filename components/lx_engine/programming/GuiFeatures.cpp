#include "components/lx_engine/programming/GuiFeatures.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>
#include <array>

namespace {
const Archive::TypeRegistration s_registration{GuiFeatures::kTypeCode, "GuiFeatures", &Archive::factoryOf<GuiFeatures>};

// Features at or above 14 that also offer Auto (every feature below 14 does, and 51).
constexpr std::array<qint32, 15> kAutoFeaturesFrom14{16, 17, 21, 22, 25, 26, 29, 32, 33, 36, 37, 38, 39, 47, 48};
// Features without Auto that a new project enables; the others start disabled.
constexpr std::array<qint32, 6> kEnabledByDefault{14, 15, 19, 24, 27, 49};

// Loading demotes a stored Auto to Disabled for features in this range that offer no Auto.
constexpr qint32 kAutoCheckFirst = 14;
constexpr qint32 kAutoCheckLast = 50;

// The most entries the one-byte count of the stored form can say.
constexpr std::size_t kMaxEntries = 255;
} // namespace

GuiFeatures::GuiFeatures()
{
    for (qint32 feature = 0; feature < kFeatureCount; ++feature)
        m_states.emplace_hint(m_states.end(), feature, defaultState(feature));
}

bool GuiFeatures::offersAuto(qint32 feature)
{
    if (feature < 0 || feature >= kFeatureCount)
        return false;
    return feature < 14 || feature == 51
           || std::find(kAutoFeaturesFrom14.begin(), kAutoFeaturesFrom14.end(), feature) != kAutoFeaturesFrom14.end();
}

GuiFeatures::State GuiFeatures::defaultState(qint32 feature)
{
    if (offersAuto(feature))
        return Auto;
    if (std::find(kEnabledByDefault.begin(), kEnabledByDefault.end(), feature) != kEnabledByDefault.end())
        return Enabled;
    return Disabled;
}

GuiFeatures::State GuiFeatures::state(qint32 feature) const
{
    const auto it = m_states.find(feature);
    return it == m_states.end() ? Disabled : State(it->second);
}

void GuiFeatures::setState(qint32 feature, State state)
{
    const auto it = m_states.find(feature);
    if (it != m_states.end())
        it->second = state;
}

void GuiFeatures::load(InStream &stream)
{
    // The count is one byte, so at most 255 entries follow: no further cap needed.
    quint8 count = 0;
    stream >> count;
    for (quint8 i = 0; i < count; ++i) {
        quint8 feature = 0;
        quint8 state = 0;
        stream >> feature >> state;
        qint32 stored = state;
        if (stored == Auto && feature >= kAutoCheckFirst && feature <= kAutoCheckLast && !offersAuto(feature))
            stored = Disabled;
        // The stored count is one byte: an entry that would make the map
        // larger than it can say is dropped, so that save stays readable.
        if (m_states.size() >= kMaxEntries && !m_states.contains(feature))
            continue;
        m_states.insert_or_assign(qint32(feature), stored);
    }
}

void GuiFeatures::save(OutStream &stream) const
{
    // Identifiers come from bytes or the 52 defaults and load keeps at most
    // 255 entries, so the count and the identifiers fit their bytes.
    stream << quint8(m_states.size());
    for (const auto &[feature, state] : m_states)
        stream << quint8(feature) << quint8(state);
}

int GuiFeatures::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> GuiFeatures::clone() const
{
    auto copy = std::make_unique<GuiFeatures>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
