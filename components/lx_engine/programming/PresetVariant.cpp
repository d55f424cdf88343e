#include "components/lx_engine/programming/PresetVariant.h"

#include "components/lx_engine/programming/CustomPresetPropertyValue.h"
#include "components/lx_engine/programming/PresetValueRules.h"
#include "components/lx_engine/programming/RandomGradientColours.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariant>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

// ---------------------------------------------------------------------------
// Field lists. Each record describes its fields once, in stored order; load,
// save and the three record operations walk that description, so a field
// cannot be stored but left out of a comparison or a merge.

enum class Kind {
    U8,
    U16,
    U32,
    I32,
    Bool,
    Float,
    Colour,
    Colours,
    Gradient,
    Contour,
    Text,
    TextProperties,
    Particle,
    CustomValues,
};

struct Field
{
    Kind kind;
    void *value;
    quint32 unset = 0xFFFFFFFFu; // integers: compared after truncation to the field's width
    quint16 since = 0;           // first version that stores the field
    quint32 absent = 0;          // integers and bools: the value when older streams lack the field
    quint16 skipAt = 0;          // a single version that lacks the field (0: none)
    int legacyIndex = -1;        // colours: the legacy colour a stream of version 350 or older supplies
};

class Fields
{
public:
    std::vector<Field> list;

    Fields &u8(quint8 &v, quint32 unset = 0xFF) { return add({Kind::U8, &v, unset}); }
    Fields &u16(quint16 &v, quint32 unset = 0xFFFF) { return add({Kind::U16, &v, unset}); }
    Fields &u32(quint32 &v) { return add({Kind::U32, &v}); }
    Fields &i32(qint32 &v) { return add({Kind::I32, &v}); }
    // The timing pair: the bool and the number after it merge as one.
    Fields &timing(bool &timed, quint32 &period)
    {
        add({Kind::Bool, &timed});
        return add({Kind::U32, &period});
    }
    Fields &f32(float &v) { return add({Kind::Float, &v}); }
    Fields &colour(RGBData &c, int legacyIndex = -1)
    {
        Field f{Kind::Colour, &c};
        f.legacyIndex = legacyIndex >= 0 ? legacyIndex : m_nextLegacy;
        m_nextLegacy = f.legacyIndex + 1;
        return add(f);
    }
    Fields &colours(std::vector<RGBData> &c) { return add({Kind::Colours, &c}); }
    Fields &gradient(ColourGradient &g) { return add({Kind::Gradient, &g}); }
    Fields &contour(ContourParameters &c) { return add({Kind::Contour, &c}); }
    Fields &text(DynamicText &t) { return add({Kind::Text, &t}); }
    Fields &textProperties(TextProperties &t) { return add({Kind::TextProperties, &t}); }
    Fields &particle(ParticleSystem &p) { return add({Kind::Particle, &p}); }
    Fields &customValues(CustomPresetValues &v) { return add({Kind::CustomValues, &v}); }

    // The last field is stored from `version` on; older streams give `absent`.
    Fields &since(quint16 version, quint32 absent = 0)
    {
        list.back().since = version;
        list.back().absent = absent;
        return *this;
    }
    Fields &missingAt(quint16 version)
    {
        list.back().skipAt = version;
        return *this;
    }

private:
    Fields &add(const Field &field)
    {
        list.push_back(field);
        return *this;
    }
    int m_nextLegacy = 0;
};

template <class T>
T &as(const Field &f)
{
    return *static_cast<T *>(f.value);
}

bool isInteger(Kind kind)
{
    return kind == Kind::U8 || kind == Kind::U16 || kind == Kind::U32 || kind == Kind::I32;
}

quint32 widthMask(Kind kind)
{
    switch (kind) {
    case Kind::U8:
        return 0xFFu;
    case Kind::U16:
        return 0xFFFFu;
    default:
        return 0xFFFFFFFFu;
    }
}

quint32 intValue(const Field &f)
{
    switch (f.kind) {
    case Kind::U8:
        return as<quint8>(f);
    case Kind::U16:
        return as<quint16>(f);
    case Kind::U32:
        return as<quint32>(f);
    case Kind::I32:
        return quint32(as<qint32>(f));
    default:
        return 0;
    }
}

void setIntValue(const Field &f, quint32 value)
{
    switch (f.kind) {
    case Kind::U8:
        as<quint8>(f) = quint8(value);
        break;
    case Kind::U16:
        as<quint16>(f) = quint16(value);
        break;
    case Kind::U32:
        as<quint32>(f) = value;
        break;
    case Kind::I32:
        as<qint32>(f) = qint32(value);
        break;
    default:
        break;
    }
}

bool isUnset(const Field &f)
{
    return intValue(f) == (f.unset & widthMask(f.kind));
}

// ---------------------------------------------------------------------------
// The records' field lists, in stored order.

Fields fieldsOf(GradientPayload &p)
{
    return std::move(Fields().gradient(p.gradient).u16(p.buddy).u16(p.repeat));
}
Fields fieldsOf(RandomPayload &p)
{
    Fields f;
    f.colours(p.colours).timing(p.timed, p.period).u16(p.steps).i32(p.fade).u16(p.seed).u16(p.offsetStyle);
    f.u16(p.buddy).u16(p.repeat).u8(p.reverseDirection, 2).since(121, 1);
    return f;
}
Fields fieldsOf(RainbowPayload &p)
{
    Fields f;
    f.colour(p.startColour).timing(p.timed, p.period).u32(p.offsetStyle).u8(p.reverseDirection, 2);
    f.u16(p.buddy).u16(p.repeat).u8(p.reverseColour, 3).u32(p.scale).since(29, 65536);
    return f;
}
Fields fieldsOf(StrobePayload &p)
{
    return std::move(Fields().colour(p.colour).i32(p.period).i32(p.duration).u8(p.transparent, 2));
}
Fields fieldsOf(SparklePayload &p)
{
    return std::move(Fields().colour(p.sparkColour).colour(p.backgroundColour).i32(p.period).u32(p.density));
}
Fields fieldsOf(ChasePayload &p)
{
    Fields f;
    f.colours(p.colours).timing(p.timed, p.period).i32(p.fade).u32(p.offsetStyle).u16(p.buddy).u16(p.repeat);
    f.u8(p.reverse, 2).u8(p.direction, 3);
    return f;
}
Fields fieldsOf(WavePayload &p)
{
    Fields f;
    f.colour(p.topColour).colour(p.backgroundColour).timing(p.timed, p.period).u16(p.buddy).u16(p.repeat);
    f.u32(p.offsetStyle).since(353, 1).u16(p.shape, 7).u8(p.reverse, 3).u16(p.pulseWidth).u16(p.phaseShift);
    f.u8(p.invertPulse, 2);
    return f;
}
Fields fieldsOf(ColourPayload &p)
{
    Fields f;
    f.colour(p.colour).timing(p.timed, p.period).u16(p.effect, 7).u16(p.base, 7).u16(p.size).u32(p.offsetStyle);
    f.u8(p.reverse, 2).u16(p.buddy).u16(p.repeat);
    return f;
}
Fields fieldsOf(FlickerPayload &p)
{
    Fields f;
    f.gradient(p.gradient).i32(p.period).u16(p.seed).u8(p.uniform, 2).u16(p.sub).u16(p.first).u16(p.second);
    f.u16(p.third).u8(p.option).since(57, 1).missingAt(62);
    return f;
}
Fields fieldsOf(HueFadePayload &p)
{
    return std::move(Fields().colour(p.startColour).colour(p.endColour).u8(p.reverse, 2));
}
Fields fieldsOf(BurstPayload &p)
{
    Fields f;
    f.colour(p.topColour).colour(p.baseColour).timing(p.timed, p.period).u16(p.buddy).u16(p.repeat);
    f.u16(p.shape, 7).u8(p.reverse, 3).u16(p.phaseShift).u8(p.pulseWidthAbsolute, 2).u16(p.pulseWidth);
    f.u16(p.pulseSpeed);
    return f;
}
Fields fieldsOf(CrossfadePayload &p)
{
    return std::move(Fields().colour(p.startColour).colour(p.endColour));
}
Fields fieldsOf(RecordingPayload &p)
{
    return std::move(Fields().u32(p.recording).timing(p.timed, p.period).i32(p.inTime).i32(p.outTime));
}
Fields fieldsOf(MediaPayload &p)
{
    Fields f;
    f.u32(p.clip).timing(p.timed, p.period).i32(p.inTime).i32(p.outTime).u8(p.direction, 3).u16(p.temperature);
    f.u8(p.flip, 2).u8(p.mirror, 2);
    f.u32(p.cropLeft).since(109).u32(p.cropRight).since(109).u32(p.cropTop).since(109);
    f.u32(p.cropBottom).since(109).u16(p.blackLevel).since(120).u8(p.audioCategory).since(183);
    return f;
}
Fields fieldsOf(Rainbow2DPayload &p)
{
    Fields f;
    f.colour(p.startColour).timing(p.timed, p.period).contour(p.contour).u8(p.backwards, 2);
    return f;
}
Fields fieldsOf(Gradient2DPayload &p)
{
    return std::move(Fields().gradient(p.gradient).contour(p.contour));
}
Fields fieldsOf(StarfieldPayload &p)
{
    Fields f;
    f.colour(p.spaceColour).colour(p.starColour).u16(p.speedInterval).u16(p.starCount).u16(p.seed).since(86, 12345);
    f.u8(p.spaceTransparent, 2).since(90).f32(p.opacity).since(90);
    return f;
}
Fields fieldsOf(Wave2DPayload &p)
{
    Fields f;
    f.colour(p.topColour).colour(p.backgroundColour).timing(p.timed, p.period).u16(p.phaseShift);
    f.contour(p.contour).u16(p.shape, 7).u16(p.pulseWidth).u8(p.backwards, 2).u8(p.invertPulse, 2);
    return f;
}
Fields fieldsOf(LiveVideoPayload &p)
{
    Fields f;
    f.u16(p.xOffset).u16(p.yOffset).u32(p.cropLeft).since(123).u32(p.cropRight).since(123);
    f.u32(p.cropTop).since(123).u32(p.cropBottom).since(123).u16(p.blackLevel).since(120);
    return f;
}
Fields fieldsOf(CustomPayload &p)
{
    return std::move(Fields().u32(p.customPreset).timing(p.timed, p.period).customValues(p.properties));
}
Fields fieldsOf(PerlinNoisePayload &p)
{
    Fields f;
    f.gradient(p.gradient).timing(p.timed, p.period).u16(p.phaseShift).f32(p.xScale).f32(p.yScale).f32(p.rate);
    f.u16(p.depth).u8(p.option).since(379, 0).u16(p.seed);
    return f;
}
Fields fieldsOf(TextPayload &p)
{
    Fields f;
    f.colour(p.textColour).colour(p.backgroundColour).timing(p.timed, p.period).u16(p.slot);
    f.text(p.text).textProperties(p.properties);
    return f;
}
Fields fieldsOf(Chase2DPayload &p)
{
    Fields f;
    f.colours(p.colours).timing(p.timed, p.period).u16(p.phaseShift).i32(p.fade).u8(p.direction, 3);
    f.contour(p.contour).u8(p.reverseDirection, 2).since(100, 0);
    return f;
}
Fields fieldsOf(ParticleSystem &p)
{
    return std::move(Fields().particle(p));
}
Fields fieldsOf(FirefliesPayload &p)
{
    Fields f;
    f.colour(p.startColour, 1).colour(p.endColour, 2).colour(p.backgroundColour, 0).timing(p.timed, p.period);
    f.u16(p.count).f32(p.opacity).f32(p.speed).u32(p.duration).since(89).u8(p.backgroundTransparent, 2);
    f.u16(p.seed);
    return f;
}
Fields fieldsOf(BubblesPayload &p)
{
    Fields f;
    f.colour(p.backgroundColour).timing(p.timed, p.period).u16(p.particleCount).f32(p.opacity).f32(p.speed);
    f.u32(p.duration).since(89).u8(p.backgroundTransparent, 2).u16(p.seed);
    return f;
}
Fields fieldsOf(TilesPayload &p)
{
    Fields f;
    f.gradient(p.gradient).timing(p.timed, p.period).i32(p.fadeTime).u8(p.stepCount).u8(p.option).u8(p.width);
    f.u8(p.height).u8(p.splits).u16(p.seed);
    return f;
}
Fields fieldsOf(CellsPayload &p)
{
    Fields f;
    f.gradient(p.gradient).timing(p.timed, p.period).u16(p.cellCount).u8(p.fillStyle).u16(p.nucleusRadius);
    f.u16(p.seed);
    return f;
}
Fields fieldsOf(BokehPayload &p)
{
    Fields f;
    f.gradient(p.gradient).colour(p.backgroundColour).timing(p.timed, p.period).u16(p.itemCount).u16(p.itemSize);
    f.u16(p.itemSizeVariance).u16(p.depth).u16(p.seed);
    return f;
}
Fields fieldsOf(RipplePayload &p)
{
    Fields f;
    f.timing(p.timed, p.period).colour(p.colour).gradient(p.gradient).u16(p.antiAliasing).u16(p.rippleFade);
    f.u16(p.rippleCount).f32(p.speed).u16(p.width).u16(p.rippleType).i32(p.rippleLifetime).u16(p.positionSeed);
    f.u16(p.infinite);
    return f;
}
Fields fieldsOf(Burst2DPayload &p)
{
    Fields f;
    f.colour(p.topColour).colour(p.backgroundColour).timing(p.timed, p.period).u16(p.phaseShift);
    f.contour(p.contour).u8(p.backwards, 2).u16(p.shape, 7).u8(p.pulseWidthAbsolute, 2).u16(p.pulseWidth);
    f.u16(p.pulseSpeed);
    return f;
}
Fields fieldsOf(GradientMeshPayload &p)
{
    Fields f;
    f.colours(p.colours).timing(p.timed, p.period).u16(p.xCount).u16(p.yCount).u8(p.interpolateColours, 2);
    f.u16(p.colourChanges).u32(p.colourChangeVariance).u32(p.weightVariance).u8(p.dynamicWeights, 2);
    f.u16(p.dynamicWeightRate).u16(p.seed);
    return f;
}
// DALI fade-time codes run 0-15: one past the range marks a selection's
// differing values.
constexpr quint32 kUnsetDaliFadeTime = 16;

Fields fieldsOf(DaliLevelPayload &p)
{
    return std::move(Fields().u8(p.level).u8(p.fadeTime, kUnsetDaliFadeTime));
}
Fields fieldsOf(DaliColourPayload &p)
{
    return std::move(Fields().colour(p.colour).u8(p.fadeTime, kUnsetDaliFadeTime));
}
Fields fieldsOf(DaliColourTemperaturePayload &p)
{
    return std::move(Fields().u8(p.value8).u16(p.colourTemperature).since(305).u8(p.fadeTime, kUnsetDaliFadeTime));
}

template <class P>
Fields fieldsOfConst(const P &p)
{
    // The other record of a comparison or merge is only read.
    return fieldsOf(const_cast<P &>(p));
}

// ---------------------------------------------------------------------------
// Stored form.

void loadFields(const Fields &fields, InStream &stream, const std::vector<RGBData> *legacy)
{
    const quint16 version = stream.version();
    const bool legacyColours = version <= PresetVariant::kLegacyColourVersion;
    for (const Field &f : fields.list) {
        if (version < f.since || (f.skipAt != 0 && version == f.skipAt)) {
            if (isInteger(f.kind))
                setIntValue(f, f.absent);
            else if (f.kind == Kind::Bool)
                as<bool>(f) = f.absent != 0;
            continue;
        }
        switch (f.kind) {
        case Kind::U8:
            stream >> as<quint8>(f);
            break;
        case Kind::U16:
            stream >> as<quint16>(f);
            break;
        case Kind::U32:
            stream >> as<quint32>(f);
            break;
        case Kind::I32:
            stream >> as<qint32>(f);
            break;
        case Kind::Bool:
            stream >> as<bool>(f);
            break;
        case Kind::Float:
            stream >> as<float>(f);
            break;
        case Kind::Colour:
            if (!legacyColours)
                as<RGBData>(f).load(stream);
            else if (legacy && size_t(f.legacyIndex) < legacy->size())
                as<RGBData>(f) = (*legacy)[size_t(f.legacyIndex)];
            break;
        case Kind::Colours:
            if (!legacyColours)
                Archive::readValue(stream, as<std::vector<RGBData>>(f));
            else if (legacy)
                as<std::vector<RGBData>>(f) = *legacy;
            break;
        case Kind::Gradient:
            Archive::readValue(stream, as<ColourGradient>(f));
            break;
        case Kind::Contour:
            Archive::readValue(stream, as<ContourParameters>(f));
            break;
        case Kind::Text:
            Archive::readValue(stream, as<DynamicText>(f));
            break;
        case Kind::TextProperties:
            Archive::readValue(stream, as<TextProperties>(f));
            break;
        case Kind::Particle:
            Archive::readValue(stream, as<ParticleSystem>(f));
            break;
        case Kind::CustomValues:
            stream.beginElement(CustomPresetPropertyValue::kMapRecordTag);
            readCustomPresetValues(stream, as<CustomPresetValues>(f));
            stream.endElement(CustomPresetPropertyValue::kMapRecordTag);
            break;
        }
    }
}

void saveFields(const Fields &fields, OutStream &stream)
{
    for (const Field &f : fields.list) {
        switch (f.kind) {
        case Kind::U8:
            stream << as<quint8>(f);
            break;
        case Kind::U16:
            stream << as<quint16>(f);
            break;
        case Kind::U32:
            stream << as<quint32>(f);
            break;
        case Kind::I32:
            stream << as<qint32>(f);
            break;
        case Kind::Bool:
            stream << as<bool>(f);
            break;
        case Kind::Float:
            stream << as<float>(f);
            break;
        case Kind::Colour:
            as<RGBData>(f).save(stream);
            break;
        case Kind::Colours:
            Archive::writeValue(stream, as<std::vector<RGBData>>(f));
            break;
        case Kind::Gradient:
            Archive::writeValue(stream, as<ColourGradient>(f));
            break;
        case Kind::Contour:
            Archive::writeValue(stream, as<ContourParameters>(f));
            break;
        case Kind::Text:
            Archive::writeValue(stream, as<DynamicText>(f));
            break;
        case Kind::TextProperties:
            Archive::writeValue(stream, as<TextProperties>(f));
            break;
        case Kind::Particle:
            Archive::writeValue(stream, as<ParticleSystem>(f));
            break;
        case Kind::CustomValues:
            stream.beginElement(CustomPresetPropertyValue::kMapRecordTag, true);
            writeCustomPresetValues(stream, as<CustomPresetValues>(f));
            stream.endElement(CustomPresetPropertyValue::kMapRecordTag);
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Record operations.

bool timingPairAt(const Fields &fields, size_t i)
{
    return fields.list[i].kind == Kind::Bool && i + 1 < fields.list.size()
           && (fields.list[i + 1].kind == Kind::U32 || fields.list[i + 1].kind == Kind::I32);
}

bool equalFields(const Fields &a, const Fields &b)
{
    for (size_t i = 0; i < a.list.size(); ++i) {
        const Field &x = a.list[i];
        const Field &y = b.list[i];
        bool same = true;
        switch (x.kind) {
        case Kind::U8:
        case Kind::U16:
        case Kind::U32:
        case Kind::I32:
            same = intValue(x) == intValue(y);
            break;
        case Kind::Bool:
            same = as<bool>(x) == as<bool>(y);
            break;
        case Kind::Float:
            same = as<float>(x) == as<float>(y);
            break;
        case Kind::Colour:
            same = as<RGBData>(x) == as<RGBData>(y);
            break;
        case Kind::Colours:
            same = as<std::vector<RGBData>>(x) == as<std::vector<RGBData>>(y);
            break;
        case Kind::Gradient:
            same = as<ColourGradient>(x) == as<ColourGradient>(y);
            break;
        case Kind::Contour:
            same = as<ContourParameters>(x).equals(as<ContourParameters>(y));
            break;
        case Kind::Text:
            same = as<DynamicText>(x) == as<DynamicText>(y);
            break;
        case Kind::TextProperties:
            same = as<TextProperties>(x) == as<TextProperties>(y);
            break;
        case Kind::Particle:
            same = as<ParticleSystem>(x) == as<ParticleSystem>(y);
            break;
        case Kind::CustomValues:
            same = !customPresetValuesDiffer(as<CustomPresetValues>(x), as<CustomPresetValues>(y));
            break;
        }
        if (!same)
            return false;
    }
    return true;
}

// A colour list: an empty other list is unset and changes nothing; otherwise
// this list takes the other's length, its existing colours merged channel by
// channel and the colours beyond copied whole.
void mergeColourList(std::vector<RGBData> &mine, const std::vector<RGBData> &theirs)
{
    if (theirs.empty())
        return;
    const size_t kept = std::min(mine.size(), theirs.size());
    mine.resize(theirs.size());
    for (size_t i = 0; i < theirs.size(); ++i) {
        if (i < kept)
            PresetValueRules::merge(mine[i], theirs[i]);
        else
            mine[i] = theirs[i];
    }
}

// Lists of different lengths have no common list (empty: unset); lists of
// one length keep each colour's common value.
void commonColourList(std::vector<RGBData> &mine, const std::vector<RGBData> &theirs)
{
    if (mine.size() != theirs.size()) {
        mine.clear();
        return;
    }
    for (size_t i = 0; i < mine.size(); ++i)
        PresetValueRules::common(mine[i], theirs[i]);
}

void mergeFields(const Fields &mine, const Fields &theirs)
{
    for (size_t i = 0; i < mine.list.size(); ++i) {
        const Field &x = mine.list[i];
        const Field &y = theirs.list[i];
        if (timingPairAt(mine, i)) {
            if (!isUnset(theirs.list[i + 1])) {
                as<bool>(x) = as<bool>(y);
                setIntValue(mine.list[i + 1], intValue(theirs.list[i + 1]));
            }
            ++i;
            continue;
        }
        switch (x.kind) {
        case Kind::U8:
        case Kind::U16:
        case Kind::U32:
        case Kind::I32:
            if (!isUnset(y))
                setIntValue(x, intValue(y));
            break;
        case Kind::Bool:
            as<bool>(x) = as<bool>(y);
            break;
        case Kind::Float:
            PresetValueRules::merge(as<float>(x), as<float>(y));
            break;
        case Kind::Colour:
            PresetValueRules::merge(as<RGBData>(x), as<RGBData>(y));
            break;
        case Kind::Colours:
            mergeColourList(as<std::vector<RGBData>>(x), as<std::vector<RGBData>>(y));
            break;
        case Kind::Gradient:
            if (as<ColourGradient>(y).isSet())
                as<ColourGradient>(x) = as<ColourGradient>(y);
            break;
        case Kind::Contour:
            as<ContourParameters>(x).applyPartial(as<ContourParameters>(y));
            break;
        case Kind::Text:
            if (!as<DynamicText>(y).isPlaceholder())
                as<DynamicText>(x) = as<DynamicText>(y);
            break;
        case Kind::TextProperties:
            as<TextProperties>(x).applyFrom(as<TextProperties>(y));
            break;
        case Kind::Particle:
            as<ParticleSystem>(x).mergeFrom(as<ParticleSystem>(y));
            break;
        case Kind::CustomValues:
            mergeCustomPresetValues(as<CustomPresetValues>(x), as<CustomPresetValues>(y));
            break;
        }
    }
}

void commonFields(const Fields &mine, const Fields &theirs)
{
    for (size_t i = 0; i < mine.list.size(); ++i) {
        const Field &x = mine.list[i];
        const Field &y = theirs.list[i];
        if (timingPairAt(mine, i)) {
            const Field &number = mine.list[i + 1];
            if (as<bool>(x) != as<bool>(y) || intValue(number) != intValue(theirs.list[i + 1]))
                setIntValue(number, number.unset);
            ++i;
            continue;
        }
        switch (x.kind) {
        case Kind::U8:
        case Kind::U16:
        case Kind::U32:
        case Kind::I32:
            if (intValue(x) != intValue(y))
                setIntValue(x, x.unset);
            break;
        case Kind::Bool:
            break; // a lone flag has no unset value
        case Kind::Float:
            PresetValueRules::common(as<float>(x), as<float>(y));
            break;
        case Kind::Colour:
            PresetValueRules::common(as<RGBData>(x), as<RGBData>(y));
            break;
        case Kind::Colours:
            commonColourList(as<std::vector<RGBData>>(x), as<std::vector<RGBData>>(y));
            break;
        case Kind::Gradient:
            as<ColourGradient>(x).clear();
            break;
        case Kind::Contour:
            as<ContourParameters>(x).intersect(as<ContourParameters>(y));
            break;
        case Kind::Text:
            if (!(as<DynamicText>(x) == as<DynamicText>(y)))
                as<DynamicText>(x).clear();
            break;
        case Kind::TextProperties:
            // TextProperties names its common value "merge".
            as<TextProperties>(x).mergeFrom(as<TextProperties>(y));
            break;
        case Kind::Particle:
            as<ParticleSystem>(x).reduceToCommon(as<ParticleSystem>(y));
            break;
        case Kind::CustomValues:
            commonCustomPresetValues(as<CustomPresetValues>(x), as<CustomPresetValues>(y));
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Conversions of older stored forms.

constexpr quint16 kChaseRescaleLastVersion = 57;
constexpr quint16 kChaseRescaleOddVersion = 62;
constexpr quint8 kChaseBounce = 2;

// Bouncing chases of old streams kept the duration of one way through the
// colours; the duration field now holds the whole bounce. Nothing changes for
// an empty colour list (the conversion would divide by zero).
void rescaleChase(quint16 version, bool timed, quint8 mode, quint32 &duration, size_t colourCount)
{
    if (!(version <= kChaseRescaleLastVersion || version == kChaseRescaleOddVersion))
        return;
    if (!timed || mode != kChaseBounce || colourCount == 0)
        return;
    const quint64 n = colourCount;
    const quint64 factor = n > 1 ? 2 * n - 2 : 1;
    duration = quint32((factor * duration) / n);
}

constexpr quint16 kContourAngleVersion = 439;

// Angles of older streams ran the other way round from another zero.
void convertContourAngle(quint16 version, ContourParameters &contour)
{
    if (version >= kContourAngleVersion)
        return;
    switch (contour.contourType()) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
    case 8: {
        const int angle = int(quint16(contour.angle()));
        contour.setAngle(qint16(((450 - angle) % 360 + 360) % 360));
        break;
    }
    default:
        break;
    }
}

constexpr quint16 kParticleDurationVersion = 89;

// Streams before 89 derive the duration from the speed. A speed of zero or
// less (or one giving no representable duration) leaves the default.
void particleDurationFromSpeed(quint16 version, float speed, quint32 &duration)
{
    if (version >= kParticleDurationVersion || !(speed > 0.0f))
        return;
    const float value = std::trunc(3525.0f / speed);
    if (std::isfinite(value) && value >= 0.0f && value < 4294967296.0f)
        duration = quint32(value);
}

void widenPulse(quint16 &pulseWidth)
{
    if (pulseWidth == 0)
        pulseWidth = 100;
}

constexpr quint16 kPerlinDepthVersion = 84;
constexpr quint16 kMaxOldPerlinDepth = 8;

// ---------------------------------------------------------------------------
// Per-record loading: the field list, with the records whose older forms
// differ in more than missing fields read by hand.

struct Loader
{
    InStream &stream;
    const std::vector<RGBData> *legacy;
    qint32 type;

    quint16 version() const { return stream.version(); }

    template <class P>
    void operator()(P &p)
    {
        loadFields(fieldsOf(p), stream, legacy);
    }
    void operator()(std::monostate &) {}

    void operator()(ChasePayload &p)
    {
        loadFields(fieldsOf(p), stream, legacy);
        rescaleChase(version(), p.timed, p.direction, p.period, p.colours.size());
    }
    void operator()(Chase2DPayload &p)
    {
        loadFields(fieldsOf(p), stream, legacy);
        rescaleChase(version(), p.timed, p.direction, p.period, p.colours.size());
        convertContourAngle(version(), p.contour);
    }
    void operator()(WavePayload &p)
    {
        loadFields(fieldsOf(p), stream, legacy);
        widenPulse(p.pulseWidth);
    }
    void operator()(Wave2DPayload &p)
    {
        loadFields(fieldsOf(p), stream, legacy);
        widenPulse(p.pulseWidth);
        convertContourAngle(version(), p.contour);
    }
    void operator()(Rainbow2DPayload &p)
    {
        loadFields(fieldsOf(p), stream, legacy);
        convertContourAngle(version(), p.contour);
    }
    void operator()(Gradient2DPayload &p)
    {
        loadFields(fieldsOf(p), stream, legacy);
        convertContourAngle(version(), p.contour);
    }
    void operator()(Burst2DPayload &p)
    {
        loadFields(fieldsOf(p), stream, legacy);
        convertContourAngle(version(), p.contour);
    }
    void operator()(FirefliesPayload &p)
    {
        loadFields(fieldsOf(p), stream, legacy);
        particleDurationFromSpeed(version(), p.speed, p.duration);
    }
    void operator()(BubblesPayload &p)
    {
        loadFields(fieldsOf(p), stream, legacy);
        particleDurationFromSpeed(version(), p.speed, p.duration);
    }

    void operator()(StarfieldPayload &p)
    {
        loadFields(fieldsOf(p), stream, legacy);
        if (version() >= 90)
            return;
        // Older streams kept the transparency and opacity in the alphas.
        p.spaceTransparent = p.spaceColour.alpha < 128 ? 1 : 0;
        p.spaceColour.alpha = 255;
        p.spaceColour.mask |= 0x08;
        p.opacity = float(p.starColour.alpha) / 255.0f;
        p.starColour.alpha = 255;
        p.starColour.mask |= 0x08;
    }

    void operator()(ColourPayload &p)
    {
        if (type != PresetVariant::White || version() >= 111) {
            loadFields(fieldsOf(p), stream, legacy);
            return;
        }
        // The white record before 111: a level and a temperature in place of
        // the colour.
        quint16 level = 0;
        quint16 temperature = 0;
        stream >> level >> temperature >> p.timed >> p.period >> p.effect >> p.size >> p.offsetStyle >> p.reverse
            >> p.buddy >> p.repeat;
        p.base = level;
        p.colour = RGBData{};
        p.colour.red = p.colour.green = p.colour.blue = 255;
        p.colour.temperature = quint8(std::min<quint16>(temperature, 255));
        p.colour.mask |= 0x07 | 0x10;
        if (p.effect == 0) {
            const quint32 scale = (quint32(level) * 65536u) / 255u;
            for (quint8 *c : {&p.colour.red, &p.colour.green, &p.colour.blue})
                *c = quint8(std::min<quint64>((quint64(*c) * scale + 32768u) / 65536u, 255u));
        }
    }

    void operator()(PerlinNoisePayload &p)
    {
        if (version() >= 356) {
            loadFields(fieldsOf(p), stream, legacy);
        } else {
            // Whole-number scales and rate, the rate after the depth.
            quint16 xScale = 0;
            quint16 yScale = 0;
            quint16 rate = 0;
            Archive::readValue(stream, p.gradient);
            stream >> p.timed >> p.period >> p.phaseShift >> xScale >> yScale >> p.depth >> rate;
            p.option = 0;
            stream >> p.seed;
            p.xScale = float(xScale);
            p.yScale = float(yScale);
            p.rate = float(rate);
        }
        if (version() < kPerlinDepthVersion && p.depth > kMaxOldPerlinDepth)
            p.depth = kMaxOldPerlinDepth;
    }

    void operator()(MediaPayload &p)
    {
        loadFields(fieldsOf(p), stream, legacy);
        if (version() >= 105 && version() <= 108) {
            // Two crops then, and two values no longer used.
            quint32 dropped = 0;
            stream >> p.cropLeft >> p.cropTop >> dropped >> dropped;
            p.cropRight = 0;
            p.cropBottom = 0;
        }
        if (version() >= 183 && version() < 199 && p.audioCategory == 2)
            p.audioCategory = 0;
    }

    void operator()(TextPayload &p)
    {
        quint8 backgroundFlag = 0;
        if (version() <= 102)
            stream >> backgroundFlag; // read ahead: the colours before it come from the legacy list
        loadFields(fieldsOf(p), stream, legacy);
        if (version() > 102)
            return;
        const RGBData first = legacy && !legacy->empty() ? legacy->front() : RGBData{};
        p.textColour = first;
        if (backgroundFlag != 0) {
            p.backgroundColour = first;
            p.textColour.alpha = 0;
            p.textColour.mask |= 0x08;
        } else {
            p.backgroundColour.red = p.backgroundColour.green = p.backgroundColour.blue = 0;
            p.backgroundColour.alpha = 0;
            p.backgroundColour.mask |= 0x0F;
        }
    }

    void operator()(DaliColourTemperaturePayload &p)
    {
        if (version() >= 305) {
            loadFields(fieldsOf(p), stream, legacy);
            return;
        }
        quint8 narrow = 0;
        stream >> p.value8 >> narrow >> p.fadeTime;
        p.colourTemperature = narrow;
    }

    void operator()(DirectColourPayload &p)
    {
        quint16 count = 0;
        stream >> count;
        p.entries.clear();
        p.entries.reserve(std::min<quint16>(count, 256));
        for (quint16 i = 0; i < count; ++i) {
            bool filled = false;
            stream >> filled;
            if (!filled)
                continue;
            DirectColourSlot slot;
            stream >> slot.name >> slot.value;
            p.entries.push_back(slot);
        }
    }
};

struct Saver
{
    OutStream &stream;

    template <class P>
    void operator()(const P &p)
    {
        saveFields(fieldsOfConst(p), stream);
    }
    void operator()(const std::monostate &) {}

    void operator()(const DirectColourPayload &p)
    {
        if (p.entries.size() > 0xFFFFu)
            throw std::runtime_error("A Direct Colour preset holds more entries than can be stored");
        stream << quint16(p.entries.size());
        for (const DirectColourSlot &slot : p.entries) {
            stream << slot.filled;
            if (slot.filled)
                stream << slot.name << slot.value;
        }
    }
};

// ---------------------------------------------------------------------------
// Operations of two records of one kind.

template <class P>
bool equalRecords(const P &a, const P &b)
{
    return equalFields(fieldsOfConst(a), fieldsOfConst(b));
}
bool equalRecords(const std::monostate &, const std::monostate &)
{
    return true;
}
bool equalRecords(const DirectColourPayload &a, const DirectColourPayload &b)
{
    return a.entries == b.entries;
}

template <class P>
void mergeRecords(P &mine, const P &theirs)
{
    mergeFields(fieldsOf(mine), fieldsOfConst(theirs));
}
void mergeRecords(std::monostate &, const std::monostate &) {}

// A record with the unset custom preset stands for presets that differ, and
// its property map is empty only for that reason: merging it must not wipe
// each preset's own values, so the map is then left as it is.
void mergeRecords(CustomPayload &mine, const CustomPayload &theirs)
{
    if (theirs.customPreset != PresetValueRules::unsetOf<quint32>()) {
        mergeFields(fieldsOf(mine), fieldsOfConst(theirs));
        return;
    }
    CustomPresetValues own = std::move(mine.properties);
    mergeFields(fieldsOf(mine), fieldsOfConst(theirs));
    mine.properties = std::move(own);
}

void mergeRecords(DirectColourPayload &mine, const DirectColourPayload &theirs)
{
    if (theirs.entries.empty()) {
        mine.entries.clear();
        return;
    }
    for (const DirectColourSlot &slot : theirs.entries) {
        if (!slot.filled)
            continue;
        auto found = std::find_if(mine.entries.begin(), mine.entries.end(),
                                  [&](const DirectColourSlot &s) { return s.name == slot.name; });
        if (found != mine.entries.end()) {
            found->value = slot.value;
            found->filled = true;
        } else {
            mine.entries.push_back(slot);
        }
    }
}

// The Random record regenerates its later colours from the first colour, the
// count and the seed whenever one of them changes.
void mergeRecords(RandomPayload &mine, const RandomPayload &theirs)
{
    const std::optional<RGBData> oldFirst =
        mine.colours.empty() ? std::nullopt : std::optional<RGBData>(mine.colours.front());
    const quint16 oldSteps = mine.steps;
    const quint16 oldSeed = mine.seed;

    std::vector<RGBData> colours = std::move(mine.colours);
    if (colours.empty())
        colours = theirs.colours;
    else if (!theirs.colours.empty())
        PresetValueRules::merge(colours.front(), theirs.colours.front());

    // Every other field by the common rule; the list is handled above.
    mine.colours.clear();
    RandomPayload other = theirs;
    other.colours.clear();
    mergeFields(fieldsOf(mine), fieldsOfConst(other));
    mine.colours = std::move(colours);

    const bool firstChanged = !mine.colours.empty() && (!oldFirst || !(*oldFirst == mine.colours.front()));
    const bool changed = firstChanged || mine.steps != oldSteps || mine.seed != oldSeed
                         || mine.colours.size() != mine.steps;
    // An unset count (a selection's differing counts) gives no list to make.
    if (changed && mine.steps != PresetValueRules::unsetOf<quint16>())
        regenerateRandomColours(mine.colours, mine.steps, mine.seed);
}

template <class P>
void commonRecords(P &mine, const P &theirs)
{
    commonFields(fieldsOf(mine), fieldsOfConst(theirs));
}
void commonRecords(std::monostate &, const std::monostate &) {}

// Property values are only comparable between uses of one custom preset:
// when the presets differ the common record names none and holds no values.
void commonRecords(CustomPayload &mine, const CustomPayload &theirs)
{
    const bool samePreset = mine.customPreset == theirs.customPreset;
    commonFields(fieldsOf(mine), fieldsOfConst(theirs));
    if (!samePreset)
        mine.properties.clear();
}

// Slots are matched by name: a name whose values differ, or that only one
// record has, stays as an unfilled slot, which merging skips.
void commonRecords(DirectColourPayload &mine, const DirectColourPayload &theirs)
{
    std::vector<DirectColourSlot> result = mine.entries;
    for (DirectColourSlot &slot : result) {
        auto found = std::find_if(theirs.entries.begin(), theirs.entries.end(),
                                  [&](const DirectColourSlot &s) { return s.name == slot.name; });
        if (found == theirs.entries.end() || !found->filled || !slot.filled || found->value != slot.value)
            slot.filled = false;
    }
    for (const DirectColourSlot &slot : theirs.entries) {
        const bool known = std::any_of(result.begin(), result.end(),
                                       [&](const DirectColourSlot &s) { return s.name == slot.name; });
        if (!known)
            result.push_back(DirectColourSlot{slot.name, false, 0});
    }
    mine.entries = std::move(result);
}

// The preset types, their names and the translation context each name is
// looked up in (null: no context).
struct TypeEntry
{
    qint32 type;
    const char *name;
    const char *context;
};

constexpr const char *kStatic = "Static Preset Type";
constexpr const char *k2D = "2D Preset Type";
constexpr const char *kDali = "Dali Preset Type";

constexpr TypeEntry kTypes[] = {
    {1, QT_TRANSLATE_NOOP("Static Preset Type", "Gradient"), kStatic},
    {2, QT_TRANSLATE_NOOP("Static Preset Type", "Random"), kStatic},
    {3, QT_TRANSLATE_NOOP("Static Preset Type", "Rainbow"), kStatic},
    {4, QT_TRANSLATE_NOOP("Static Preset Type", "Strobe"), kStatic},
    {5, QT_TRANSLATE_NOOP("Static Preset Type", "Sparkle"), kStatic},
    {6, QT_TRANSLATE_NOOP("Static Preset Type", "Chase"), kStatic},
    {7, QT_TRANSLATE_NOOP("Static Preset Type", "Wave"), kStatic},
    {8, QT_TRANSLATE_NOOP("Static Preset Type", "White"), kStatic},
    {9, QT_TRANSLATE_NOOP("Static Preset Type", "Flicker"), kStatic},
    {10, QT_TRANSLATE_NOOP("Static Preset Type", "Hue Fade"), kStatic},
    {11, QT_TRANSLATE_NOOP("Static Preset Type", "Colour"), kStatic},
    {12, "Burst", nullptr},
    {13, "Crossfade", nullptr},
    {14, QT_TRANSLATE_NOOP("Static Preset Type", "Direct Colour"), kStatic},
    {15, "Recording", nullptr},
    {100, QT_TRANSLATE_NOOP("2D Preset Type", "Scene"), k2D},
    {200, "Media", nullptr},
    {201, "2D Rainbow", nullptr},
    {202, "2D Gradient", nullptr},
    {203, QT_TRANSLATE_NOOP("2D Preset Type", "Starfield"), k2D},
    {204, "2D Wave", nullptr},
    {205, "Live Video", nullptr},
    {206, QT_TRANSLATE_NOOP("2D Preset Type", "Custom"), k2D},
    {207, "Perlin Noise", nullptr},
    {208, "Text", nullptr},
    {209, "2D Chase", nullptr},
    {210, QT_TRANSLATE_NOOP("2D Preset Type", "Particle"), k2D},
    {211, QT_TRANSLATE_NOOP("2D Preset Type", "Fireflies"), k2D},
    {212, QT_TRANSLATE_NOOP("2D Preset Type", "Nebula"), k2D},
    {213, QT_TRANSLATE_NOOP("2D Preset Type", "Bubbles"), k2D},
    {214, "Tiles", nullptr},
    {215, "Cells", nullptr},
    {216, "Bokeh", nullptr},
    {217, "Ripple", nullptr},
    {218, "2D Burst", nullptr},
    {219, "Gradient Mesh", nullptr},
    {300, QT_TRANSLATE_NOOP("Dali Preset Type", "Set Level"), kDali},
    {301, QT_TRANSLATE_NOOP("Dali Preset Type", "Recall Scene"), kDali},
    {302, QT_TRANSLATE_NOOP("Dali Preset Type", "Set RGB Colour"), kDali},
    {303, QT_TRANSLATE_NOOP("Dali Preset Type", "Set Colour Temperature"), kDali},
};

PresetVariant::Parameters defaultParameters(qint32 type)
{
    switch (type) {
    case PresetVariant::Gradient:
        return GradientPayload{};
    case PresetVariant::Random:
        return RandomPayload{};
    case PresetVariant::Rainbow:
        return RainbowPayload{};
    case PresetVariant::Strobe:
        return StrobePayload{};
    case PresetVariant::Sparkle:
        return SparklePayload{};
    case PresetVariant::Chase:
        return ChasePayload{};
    case PresetVariant::Wave:
        return WavePayload{};
    case PresetVariant::White:
    case PresetVariant::Colour:
        return ColourPayload{};
    case PresetVariant::Flicker:
        return FlickerPayload{};
    case PresetVariant::HueFade:
        return HueFadePayload{};
    case PresetVariant::Burst:
        return BurstPayload{};
    case PresetVariant::Crossfade:
        return CrossfadePayload{};
    case PresetVariant::DirectColour:
        return DirectColourPayload{};
    case PresetVariant::Recording:
        return RecordingPayload{};
    case PresetVariant::Media:
        return MediaPayload{};
    case PresetVariant::Rainbow2D:
        return Rainbow2DPayload{};
    case PresetVariant::Gradient2D:
        return Gradient2DPayload{};
    case PresetVariant::Starfield:
        return StarfieldPayload{};
    case PresetVariant::Wave2D:
        return Wave2DPayload{};
    case PresetVariant::LiveVideo:
        return LiveVideoPayload{};
    case PresetVariant::Custom:
        return CustomPayload{};
    case PresetVariant::PerlinNoise:
        return PerlinNoisePayload{};
    case PresetVariant::Text:
        return TextPayload{};
    case PresetVariant::Chase2D:
        return Chase2DPayload{};
    case PresetVariant::Particle:
        return ParticleSystem{};
    case PresetVariant::Fireflies:
    case PresetVariant::Nebula:
        return FirefliesPayload{};
    case PresetVariant::Bubbles:
        return BubblesPayload{};
    case PresetVariant::Tiles:
        return TilesPayload{};
    case PresetVariant::Cells:
        return CellsPayload{};
    case PresetVariant::Bokeh:
        return BokehPayload{};
    case PresetVariant::Ripple:
        return RipplePayload{};
    case PresetVariant::Burst2D:
        return Burst2DPayload{};
    case PresetVariant::GradientMesh:
        return GradientMeshPayload{};
    case PresetVariant::SetLevel:
    case PresetVariant::RecallScene:
        return DaliLevelPayload{};
    case PresetVariant::SetRgbColour:
        return DaliColourPayload{};
    case PresetVariant::SetColourTemperature:
        return DaliColourTemperaturePayload{};
    default:
        return std::monostate{};
    }
}

} // namespace

bool PresetVariant::isKnownType(qint32 type)
{
    return type == None || std::any_of(std::begin(kTypes), std::end(kTypes), [&](const TypeEntry &e) {
               return e.type == type;
           });
}

QString PresetVariant::presetTypeName(qint32 type)
{
    for (const TypeEntry &entry : kTypes)
        if (entry.type == type)
            return QCoreApplication::translate(entry.context ? entry.context : "", entry.name);
    return QString();
}

bool PresetVariant::isBuiltType(qint32 type)
{
    switch (type) {
    case Recording:
    case Media:
    case Starfield:
    case Custom:
    case PerlinNoise:
    case Particle:
    case Fireflies:
    case Nebula:
    case Bubbles:
    case Cells:
    case Bokeh:
    case Ripple:
    case GradientMesh:
        return true;
    default:
        return false;
    }
}

void PresetVariant::setType(qint32 type)
{
    if (type == m_type)
        return;
    if (!isKnownType(type))
        throw std::runtime_error(
            QStringLiteral("Unknown preset type %1; the stream is damaged").arg(type).toStdString());
    m_type = type;
    m_auxiliaryNumber = -1;
    m_parameters = defaultParameters(type);
}

bool operator==(const PresetVariant &a, const PresetVariant &b)
{
    if (a.type() != b.type() || a.auxiliaryNumber() != b.auxiliaryNumber())
        return false;
    return a.type() == PresetVariant::None || a.equals(b);
}

bool PresetVariant::equals(const PresetVariant &other) const
{
    if (m_type == None || m_type != other.m_type || m_parameters.index() != other.m_parameters.index())
        return false;
    return std::visit(
        [&](const auto &mine) {
            using P = std::decay_t<decltype(mine)>;
            return equalRecords(mine, std::get<P>(other.m_parameters));
        },
        m_parameters);
}

void PresetVariant::mergeFrom(const PresetVariant &other)
{
    if (m_type != other.m_type || m_parameters.index() != other.m_parameters.index())
        return;
    std::visit(
        [&](auto &mine) {
            using P = std::decay_t<decltype(mine)>;
            mergeRecords(mine, std::get<P>(other.m_parameters));
        },
        m_parameters);
}

void PresetVariant::reduceToCommon(const PresetVariant &other)
{
    if (m_type != other.m_type || m_parameters.index() != other.m_parameters.index())
        return;
    std::visit(
        [&](auto &mine) {
            using P = std::decay_t<decltype(mine)>;
            commonRecords(mine, std::get<P>(other.m_parameters));
        },
        m_parameters);
}

bool PresetVariant::differsForBuild(const PresetVariant &other) const
{
    if (m_type != other.m_type || !isBuiltType(m_type))
        return false;
    switch (m_type) {
    case Recording: {
        const auto *x = parametersAs<RecordingPayload>();
        const auto *y = other.parametersAs<RecordingPayload>();
        if (!x || !y)
            return x != y;
        return x->recording != y->recording || x->inTime != y->inTime || x->outTime != y->outTime;
    }
    case Media: {
        // Playback direction, colour temperature, audio and the timing act
        // on the built frames as they play.
        const auto *x = parametersAs<MediaPayload>();
        const auto *y = other.parametersAs<MediaPayload>();
        if (!x || !y)
            return x != y;
        return x->clip != y->clip || x->inTime != y->inTime || x->outTime != y->outTime || x->flip != y->flip
            || x->mirror != y->mirror || x->cropLeft != y->cropLeft || x->cropRight != y->cropRight
            || x->cropTop != y->cropTop || x->cropBottom != y->cropBottom || x->blackLevel != y->blackLevel;
    }
    case Custom: {
        // The custom preset's number is not part of the frames: its timing
        // and property values are.
        const auto *x = parametersAs<CustomPayload>();
        const auto *y = other.parametersAs<CustomPayload>();
        if (!x || !y)
            return x != y;
        return x->timed != y->timed || x->period != y->period
            || customPresetValuesDiffer(x->properties, y->properties);
    }
    default:
        return !equals(other);
    }
}

void PresetVariant::mergeForSelection(const PresetVariant &other)
{
    if (m_type != other.m_type)
        return;
    if (m_auxiliaryNumber != other.m_auxiliaryNumber)
        m_auxiliaryNumber = -1;
    reduceToCommon(other);
}

namespace {

// The in and out times of Recording and Media: an edit that sets one time and
// leaves the other unset must not leave this preset's times crossed.
template <class P>
void applyTimes(P &mine, const P &edit)
{
    constexpr qint32 unset = -1;
    if (edit.inTime != unset)
        mine.inTime = edit.inTime;
    if (edit.outTime != unset)
        mine.outTime = edit.outTime;
    if (edit.inTime == unset && edit.outTime != unset && mine.inTime > edit.outTime)
        mine.inTime = edit.outTime;
    if (edit.outTime == unset && edit.inTime != unset && mine.outTime < edit.inTime)
        mine.outTime = edit.inTime;
}

} // namespace

void PresetVariant::applyPartial(const PresetVariant &edit)
{
    if (m_type != edit.m_type || m_parameters.index() != edit.m_parameters.index())
        return;
    if (edit.m_auxiliaryNumber != -1)
        m_auxiliaryNumber = edit.m_auxiliaryNumber;
    if (auto *recording = parametersAs<RecordingPayload>()) {
        const RecordingPayload edited = *edit.parametersAs<RecordingPayload>();
        const RecordingPayload before = *recording;
        mergeFrom(edit);
        recording->inTime = before.inTime;
        recording->outTime = before.outTime;
        applyTimes(*recording, edited);
        return;
    }
    if (auto *media = parametersAs<MediaPayload>()) {
        const MediaPayload edited = *edit.parametersAs<MediaPayload>();
        const MediaPayload before = *media;
        mergeFrom(edit);
        media->inTime = before.inTime;
        media->outTime = before.outTime;
        applyTimes(*media, edited);
        return;
    }
    mergeFrom(edit);
}

void PresetVariant::makeOldColourPreset()
{
    setType(Colour);
    ColourPayload &colour = *parametersAs<ColourPayload>();
    colour.timed = true;
    colour.period = 1000;
    colour.effect = 0;
    colour.base = 128;
    colour.size = 128;
    colour.offsetStyle = 0;
    colour.reverse = 0;
    colour.buddy = 1;
    colour.repeat = 1;
}

namespace {

constexpr quint16 kTypeInVariantVersion = 100;
constexpr quint16 kLegacyListEnd = 351;
constexpr quint16 kAuxiliaryNumberVersion = 352;

} // namespace

PresetVariant::ParkedLegacyColours::ParkedLegacyColours(InStream &stream, const std::vector<RGBData> &colours)
    : m_stream(stream)
{
    m_stream.setContextValue(kLegacyColoursContext, QVariant::fromValue(QList<RGBData>(colours.begin(), colours.end())));
}

PresetVariant::ParkedLegacyColours::~ParkedLegacyColours()
{
    m_stream.setContextValue(kLegacyColoursContext, QVariant());
}

void PresetVariant::load(InStream &stream, std::optional<qint32> olderStreamType)
{
    const quint16 v = stream.version();
    qint32 type = m_type;
    if (v >= kTypeInVariantVersion)
        stream >> type;
    else if (olderStreamType)
        type = *olderStreamType;

    std::optional<ParkedLegacyColours> parkedList;
    if (v >= kTypeInVariantVersion && v < kLegacyListEnd) {
        std::vector<RGBData> list; // a "vector" element; each entry starts as the fresh colour
        Archive::readValue(stream, list);
        parkedList.emplace(stream, list);
    }
    qint16 auxiliary = -1;
    if (v >= kAuxiliaryNumberVersion)
        stream >> auxiliary;

    if (type == kOldColourType) {
        // Such a record holds nothing further.
        makeOldColourPreset();
    } else {
        setType(type);
        loadPayload(stream);
    }
    m_auxiliaryNumber = auxiliary;
}

void PresetVariant::save(OutStream &stream) const
{
    stream << m_type << m_auxiliaryNumber;
    savePayload(stream);
}

void PresetVariant::loadPayload(InStream &stream, const std::vector<RGBData> *legacyColours)
{
    std::vector<RGBData> parked;
    if (!legacyColours && stream.version() <= kLegacyColourVersion) {
        const QVariant value = stream.contextValue(kLegacyColoursContext);
        if (value.canConvert<QList<RGBData>>()) {
            const QList<RGBData> list = value.value<QList<RGBData>>();
            parked.assign(list.begin(), list.end());
            legacyColours = &parked;
        }
    }
    m_parameters = defaultParameters(m_type);
    std::visit(Loader{stream, legacyColours, m_type}, m_parameters);
}

void PresetVariant::savePayload(OutStream &stream) const
{
    std::visit(Saver{stream}, m_parameters);
}
