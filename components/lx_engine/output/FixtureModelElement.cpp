#include "components/lx_engine/output/FixtureModelElement.h"

#include "components/lx_engine/output/ColourComponentTables.h"
#include "components/lx_engine/output/FixtureModelValidation.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QVariant>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {
const Archive::TypeRegistration s_registration{FixtureModelElement::kRecordTag, "FixtureModelElement"};

// Format versions at which the stored form or its meaning changed.
constexpr quint16 kVersionNoTrailingWords = 62;   // two words after the flags before this
constexpr quint16 kVersionHueDataFirst = 73;      // older hue data from here ...
constexpr quint16 kVersionHueDataLast = 167;      // ... up to here
constexpr quint16 kVersionDuplicatesFirst = 114;  // duplicates stored from here ...
constexpr quint16 kVersionDuplicatesGapFirst = 120; // ... not from here ...
constexpr quint16 kVersionDuplicatesAgain = 144;  // ... and again from here
constexpr quint16 kVersionHsbFunctions = 36;      // hue/saturation/brightness renumbered
constexpr quint16 kVersionLastOldHighlight = 255; // highlights recomputed up to here
constexpr quint16 kVersionHueTableFlags = 270;    // hue-table elements re-flagged before this

constexpr int kContextObjectNumber = 0;
constexpr int kContextLegacyData = 2;

bool hasDuplicates(quint16 version)
{
    return (version >= kVersionDuplicatesFirst && version < kVersionDuplicatesGapFirst)
        || version >= kVersionDuplicatesAgain;
}

// The legacy load context of this load, or null (clipboard, tests, any stream
// opened without one, or one holding an empty pointer).
LegacyStreamedData *legacyData(const InStream &stream)
{
    const QVariant value = stream.contextValue(kContextLegacyData);
    if (!value.isValid() || !value.canConvert<std::shared_ptr<LegacyStreamedData>>())
        return nullptr;
    return value.value<std::shared_ptr<LegacyStreamedData>>().get();
}
} // namespace

void FixtureModelElement::reset()
{
    *this = FixtureModelElement();
}

const Parameter *FixtureModelElement::parameter(quint32 function) const
{
    const auto it = parameters.find(function);
    return it == parameters.end() ? nullptr : &it->second;
}

const ParamRange *FixtureModelElement::defaultRange(quint32 function) const
{
    const Parameter *found = parameter(function);
    return found ? found->defaultRange() : nullptr;
}

quint16 FixtureModelElement::rangeValue(quint32 function, quint32 fraction) const
{
    const ParamRange *range = defaultRange(function);
    return range ? range->valueAt(fraction) : 0;
}

int FixtureModelElement::rangeLevel(quint32 function, quint32 fraction) const
{
    const ParamRange *range = defaultRange(function);
    if (!range || range->from == range->to)
        return 0;
    const int start = range->isReversed() ? range->to : range->from;
    const int distance = std::abs(int(range->valueAt(fraction)) - start);
    // The span's size, so an out-of-order range still gives 0..255.
    const int span = std::abs(int(range->to) - int(range->from));
    return std::min(255, distance * 255 / span);
}

void FixtureModelElement::functionSet(quint32 *bits, std::size_t wordCount) const
{
    for (const auto &[id, parameter] : parameters) {
        Q_UNUSED(parameter);
        if (id / 32 < wordCount)
            bits[id / 32] |= 1u << (id % 32);
    }
}

std::vector<quint8> FixtureModelElement::functionIds() const
{
    std::vector<quint8> ids;
    ids.reserve(parameters.size());
    for (const auto &entry : parameters)
        ids.push_back(quint8(entry.first));
    return ids;
}

int FixtureModelElement::patchGroupOfChannel(quint32 offset) const
{
    quint32 first = 0;
    for (const PatchPointData &point : patchPoints) {
        if (offset >= first && offset < first + point.channels)
            return point.patchGroup;
        first += point.channels;
    }
    return PatchPointData::kNoPatchGroup;
}

int FixtureModelElement::channelCount(int patchGroup, bool includeConstant) const
{
    int count = 0;
    for (const PatchPointData &point : patchPoints) {
        if (patchGroup == kAllPatchGroups || point.patchGroup == patchGroup)
            count += point.channels;
    }
    if (!includeConstant) {
        for (const ConstChanInfo &constant : constChannels) {
            if (patchGroup == kAllPatchGroups || patchGroupOfChannel(constant.offset) == patchGroup)
                --count;
        }
    }
    // More constant channels than channels only comes from a damaged model.
    return std::max(count, 0);
}

bool FixtureModelElement::intensityIsVirtual() const
{
    const Parameter *intensity = parameter(kIntensity);
    return intensity && intensity->isVirtual;
}

bool FixtureModelElement::colourFromVirtualIntensity() const
{
    const Parameter *intensity = parameter(kIntensity);
    if (!intensity)
        return false;
    if (intensity->isVirtual)
        return flags & (kFlagCmy | kFlagHueTable);
    return flags & kFlagVirtualColourMixing;
}

std::vector<int> FixtureModelElement::strobeRanges(quint32 function, bool includeOpen) const
{
    std::vector<int> indices;
    const Parameter *found = parameter(function);
    if (!found)
        return indices;
    for (std::size_t i = 0; i < found->ranges.size(); ++i) {
        const ParamRange &range = found->ranges[i];
        if (!range.mode.isEmpty() || (range.flags & ParamRange::kFlagPlusSuffix))
            continue;
        if (range.name == QLatin1String("slow rnd") || range.name == QLatin1String("med rnd")
            || range.name == QLatin1String("fast rnd"))
            continue;
        if (!includeOpen && range.name == QLatin1String("open"))
            continue;
        indices.push_back(int(i));
    }
    return indices;
}

void FixtureModelElement::load(InStream &stream)
{
    const quint16 version = stream.version();
    stream >> name >> index >> extra;
    Archive::readValue(stream, parameters);
    Archive::readValue(stream, constChannels);
    if (hasDuplicates(version))
        Archive::readValue(stream, duplicates);
    else
        duplicates.clear();
    if (version >= kVersionHueDataFirst && version <= kVersionHueDataLast) {
        std::vector<quint16> hueData;
        Archive::readValue(stream, hueData);
        if (LegacyStreamedData *legacy = legacyData(stream)) {
            const quint32 number = stream.contextValue(kContextObjectNumber).toUInt();
            legacy->elementHueData[number] = std::move(hueData);
        }
    }
    Archive::readValue(stream, patchPoints);
    stream >> panDeflection >> panOffset >> tiltDeflection >> tiltOffset >> mirror >> flags;
    if (version < kVersionNoTrailingWords) {
        quint16 skipped = 0;
        stream >> skipped >> skipped;
    }
    convertOlderVersion(version);
}

void FixtureModelElement::convertOlderVersion(quint16 version)
{
    // Hue, saturation and brightness once had the warm and cool white ids.
    if (version < kVersionHsbFunctions && (flags & kFlagHsb)) {
        if (parameters.contains(kWarmWhite) && parameters.contains(kCoolWhite) && parameters.contains(kHue)) {
            Parameter hue = std::move(parameters[kWarmWhite]);
            Parameter saturation = std::move(parameters[kCoolWhite]);
            Parameter brightness = std::move(parameters[kHue]);
            parameters.erase(kWarmWhite);
            parameters.erase(kCoolWhite);
            parameters[kHue] = std::move(hue);
            parameters[kSaturation] = std::move(saturation);
            parameters[kBrightness] = std::move(brightness);
        }
    } else if (version < kVersionHsbFunctions && (flags & kFlagWarmCoolWhite)) {
        if (flags & kFlagWhiteSubtractive) {
            flags &= quint16(~kFlagWhiteSubtractive);
        } else {
            auto warm = parameters.extract(kWarmWhite);
            auto cool = parameters.extract(kCoolWhite);
            if (!warm.empty()) {
                warm.key() = kCoolWhite;
                parameters.insert(std::move(warm));
            }
            if (!cool.empty()) {
                cool.key() = kWarmWhite;
                parameters.insert(std::move(cool));
            }
        }
    }

    if (version <= kVersionLastOldHighlight) {
        const bool whiteMixing = flags & kFlagWarmCoolWhite;
        for (auto &[id, parameter] : parameters) {
            if (parameter.isVirtual)
                continue;
            const bool full = id == kIntensity || id == kBrightness
                || (whiteMixing && (id == kWhite || id == kWarmWhite || id == kCoolWhite));
            parameter.highlight = full ? parameter.fullValue() : parameter.defaultValue;
        }
    }

    if (version < kVersionHueTableFlags && (flags & kFlagCmy) && (flags & kFlagHueTable)) {
        for (quint32 id : {kCyan, kMagenta, kYellow}) {
            const auto it = parameters.find(id);
            if (it != parameters.end())
                it->second.scaledByVirtualIntensity = false;
        }
        parameters.erase(kWhite);
        parameters.erase(kAmber);
        flags = quint16((flags & ~kFlagCmy) | kFlagVirtualColourMixing | kFlagHueTable);
    }
}

void FixtureModelElement::save(OutStream &stream) const
{
    stream << name << index << extra;
    Archive::writeValue(stream, parameters);
    Archive::writeValue(stream, constChannels);
    Archive::writeValue(stream, duplicates);
    Archive::writeValue(stream, patchPoints);
    stream << panDeflection << panOffset << tiltDeflection << tiltOffset << mirror << flags;
}

bool FixtureModelElement::validate(QString &message) const
{
    return FixtureModelValidation::validateElement(*this, message);
}

std::optional<std::vector<int>> FixtureModelElement::hueComponents() const
{
    return ColourComponentTables::hueComponents(*this);
}
