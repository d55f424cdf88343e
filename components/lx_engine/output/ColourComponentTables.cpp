#include "components/lx_engine/output/ColourComponentTables.h"

#include "components/lx_engine/output/FixtureModelElement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace ColourComponentTables {
namespace {

using Levels = HueTable::Levels;

// The saturated hue at full value for channel number n (5 red, 3 green,
// 1 blue). Every intermediate is a multiple of 1/1024 within a small range,
// so the double arithmetic and the half-up rounding are exact.
quint8 hueRule(int step, int n)
{
    const double h = (step + 1) * 6.0 / HueTable::kLevelCount;
    const double k = std::fmod(n + h, 6.0);
    const double share = std::max(0.0, std::min({k, 4.0 - k, 1.0}));
    return quint8(std::floor(255.0 * (1.0 - share) + 0.5));
}

// A straight ramp from `fromLevel` at `fromStep` to `toLevel` at `toStep`,
// rounded half up.
quint8 ramp(int step, int fromStep, int fromLevel, int toStep, int toLevel)
{
    const double t = double(step - fromStep) / double(toStep - fromStep);
    return quint8(std::floor(fromLevel + (toLevel - fromLevel) * t + 0.5));
}

struct Tables
{
    std::array<Levels, kComponentCount> levels{};
    Levels none{};

    Tables()
    {
        for (int s = 0; s < HueTable::kLevelCount; ++s) {
            const quint8 red = hueRule(s, 5);
            const quint8 green = s <= 340 ? quint8((255 * s + 85) / 340) : hueRule(s, 3);
            levels[kRed][s] = red;
            levels[kGreen][s] = green;
            levels[kBlue][s] = hueRule(s, 1);

            // Amber rises over the first steps of the red-yellow sixth and
            // then fades out with red; it stays dark for the rest of the
            // circle.
            if (s <= 125)
                levels[kAmber][s] = ramp(s, 0, 0, 125, 254);
            else if (s <= 341)
                levels[kAmber][s] = 255;
            else
                levels[kAmber][s] = s <= 681 ? red : 0;

            // Red beside amber hands over to amber quickly.
            if (s <= 125)
                levels[kRedBesideAmber][s] = 255;
            else if (s <= 164)
                levels[kRedBesideAmber][s] = ramp(s, 126, 253, 164, 6);
            else if (s <= 1365)
                levels[kRedBesideAmber][s] = 0;
            else
                levels[kRedBesideAmber][s] = red;

            // Green beside amber starts later and catches up by step 340.
            if (s <= 165)
                levels[kGreenBesideAmber][s] = 0;
            else if (s <= 339)
                levels[kGreenBesideAmber][s] = ramp(s, 166, 1, 339, 253);
            else if (s == 340)
                levels[kGreenBesideAmber][s] = 255;
            else
                levels[kGreenBesideAmber][s] = green;
        }
        // Both whites stay 0 at every step.
    }
};

const Tables &tables()
{
    static const Tables s_tables;
    return s_tables;
}

bool isKnown(int component)
{
    return component >= 0 && component < kComponentCount;
}

} // namespace

const HueTable::Levels &levels(int component)
{
    return isKnown(component) ? tables().levels[component] : tables().none;
}

QString name(int component)
{
    // Untranslated: the names are stored in the hue tables and ranges that
    // the conversion builds, which must not depend on the reader's language.
    switch (component) {
    case kRed:
    case kRedBesideAmber:
        return QStringLiteral("Red");
    case kGreen:
    case kGreenBesideAmber:
        return QStringLiteral("Green");
    case kBlue:
        return QStringLiteral("Blue");
    case kAmber:
        return QStringLiteral("Amber");
    case kWhite:
    case kWhiteAdditive:
        return QStringLiteral("White");
    default:
        return QString();
    }
}

int functionOf(int component)
{
    switch (component) {
    case kRed:
    case kRedBesideAmber:
        return FixtureModelElement::kCyan;
    case kGreen:
    case kGreenBesideAmber:
        return FixtureModelElement::kMagenta;
    case kBlue:
        return FixtureModelElement::kYellow;
    case kAmber:
        return FixtureModelElement::kAmber;
    case kWhite:
    case kWhiteAdditive:
        return FixtureModelElement::kWhite;
    default:
        return -1;
    }
}

std::optional<std::vector<int>> hueComponents(const FixtureModelElement &element)
{
    const bool amber = element.flags & FixtureModelElement::kFlagHasAmber;
    const bool additiveWhite = element.flags & FixtureModelElement::kFlagWhiteAdditive;
    const std::pair<quint32, int> candidates[] = {
        {FixtureModelElement::kCyan, amber ? kRedBesideAmber : kRed},
        {FixtureModelElement::kMagenta, amber ? kGreenBesideAmber : kGreen},
        {FixtureModelElement::kYellow, kBlue},
        {FixtureModelElement::kWhite, additiveWhite ? kWhiteAdditive : kWhite},
        {FixtureModelElement::kAmber, kAmber},
    };
    std::map<quint16, int> byOffset;
    for (const auto &[function, component] : candidates) {
        const Parameter *parameter = element.parameter(function);
        if (!parameter)
            continue;
        if (parameter->ranges.size() > 1)
            return std::nullopt;
        byOffset[parameter->offset] = component;
    }
    if (byOffset.empty())
        return std::nullopt;
    std::vector<int> components;
    components.reserve(byOffset.size());
    for (const auto &entry : byOffset)
        components.push_back(entry.second);
    return components;
}

} // namespace ColourComponentTables
