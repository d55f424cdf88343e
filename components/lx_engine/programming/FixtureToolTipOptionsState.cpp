#include "components/lx_engine/programming/FixtureToolTipOptionsState.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{FixtureToolTipOptionsState::kTypeCode, "FixtureToolTipOptionsState",
                                               &Archive::factoryOf<FixtureToolTipOptionsState>};

struct PropertyTexts
{
    const char *option;
    const char *line;
};

constexpr PropertyTexts kTexts[FixtureToolTipOptionsState::kPropertyCount] = {
    {"Manufacturer", "Manufacturer: %1"},
    {"Model", "Model: %1"},
    {"Mode", "Mode: %1"},
    {"Number", "Number: %1"},
    {"Name", "Name: %1"},
    {"Notes", "Notes: %1"},
    {"Position", "Position: %1, %2"},
    {"Angle", "Angle: %1%2"},
    {"Locked", "Locked: %1"},
    {"Size", "Size: %1 %2 %3"},
    {"Shape", "Shape: %1"},
    {"Gel Colour", "Gel Colour: RGB (%1, %2, %3)"},
    {"Dimmer Curve", "Dimmer Curve: %1"},
    {"Maximum Intensity", "Maximum Intensity: %1%"},
    {"Invert Pan", "Invert Pan: %1"},
    {"Invert Tilt", "Invert Tilt: %1"},
    {"Swap Pan Tilt", "Swap Pan And Tilt: %1"},
    {"Minimum Level", "Minimum Level: %1"},
    {"Maximum Level", "Maximum Level: %1"},
    {"Power On Level", "Power On Level: %1"},
    {"Bus Failure Level", "Bus Failure Level: %1"},
    {"Fade Time", "Fade Time: %1 seconds"},
    {"Fade Rate", "Fade Rate: %1 steps/second"},
    {"Prolong Time", "Prolong Time: %1 minutes"},
    {"Emergency Ballast", "Emergency Ballast: %1"},
    {"Patch Summary", ""},
};
} // namespace

const char *FixtureToolTipOptionsState::optionText(Property property)
{
    const auto index = quint8(property);
    return index < kPropertyCount ? kTexts[index].option : nullptr;
}

const char *FixtureToolTipOptionsState::tooltipLine(Property property)
{
    const auto index = quint8(property);
    return index < kPropertyCount ? kTexts[index].line : "";
}

void FixtureToolTipOptionsState::load(InStream &stream)
{
    stream >> m_tooltipsEnabled;
    Archive::readValue(stream, m_customProperties);
    std::set<quint8> stored;
    Archive::readValue(stream, stored);
    for (const quint8 value : stored) {
        if (value < kPropertyCount)
            m_properties.insert(Property(value));
    }
}

void FixtureToolTipOptionsState::save(OutStream &stream) const
{
    stream << m_tooltipsEnabled;
    Archive::writeValue(stream, m_customProperties);
    std::set<quint8> values;
    for (const Property property : m_properties)
        values.insert(quint8(property));
    Archive::writeValue(stream, values);
}

int FixtureToolTipOptionsState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> FixtureToolTipOptionsState::clone() const
{
    auto copy = std::make_unique<FixtureToolTipOptionsState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
