#include "components/lx_engine/programming/GuiFeatures.h"

#include "os/DebugOutput.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QString>

#include <algorithm>
#include <array>
#include <stdexcept>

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
// The largest identifier or state a byte holds.
constexpr qint32 kMaxByte = 255;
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
        if (m_states.size() >= kMaxEntries && !m_states.contains(feature)) {
            debugPrintf("GuiFeatures::load: no room for feature %d beyond %d entries; it is dropped\n", int(feature),
                        int(kMaxEntries));
            continue;
        }
        m_states.insert_or_assign(qint32(feature), stored);
    }
}

void GuiFeatures::save(OutStream &stream) const
{
    // The count, the identifiers and the states are single bytes. Load keeps
    // at most 255 entries of byte-sized identifiers, but setState stores any
    // number: refuse what the form cannot say rather than write bytes that
    // read back as other states.
    if (m_states.size() > kMaxEntries)
        throw std::runtime_error(QStringLiteral("GUI feature settings hold %1 entries; at most %2 can be stored")
                                     .arg(m_states.size())
                                     .arg(kMaxEntries)
                                     .toStdString());
    for (const auto &[feature, state] : m_states) {
        if (feature < 0 || feature > kMaxByte || state < 0 || state > kMaxByte)
            throw std::runtime_error(QStringLiteral("GUI feature %1 has state %2; feature and state must lie in 0 to %3 "
                                                    "to be stored")
                                         .arg(feature)
                                         .arg(state)
                                         .arg(kMaxByte)
                                         .toStdString());
    }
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
