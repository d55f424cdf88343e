#pragma once

// A separately controlled part of a fixture model (value code 130): one for a
// simple fixture, one per cell or head of a pixel or multi-head product. It
// owns its DMX footprint (patch points), the parameters on that footprint
// keyed by library function id, constant and duplicated channels and the
// pan/tilt settings of moving heads, and answers the range questions that
// playback asks of them.
//
// Stored form (inside the model's form): element 130 around {name QString,
// index quint16, extra quint16, parameters "map" of function id quint32 to
// Parameter, constChannels "vector" of ConstChanInfo, duplicates "vector" of
// DuplicateChanInfo (versions 114-119 and from 144), the older hue data
// "vector" of quint16 (load only, versions 73-167), patchPoints "list" of
// PatchPointData, panDeflection, panOffset, tiltDeflection, tiltOffset
// quint16, mirror bool, flags quint16 (followed by two skipped quint16 before
// version 62)}. Loading converts elements of older versions (see load()).
// save() always writes the current form.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/ConstChanInfo.h"
#include "components/lx_engine/output/DuplicateChanInfo.h"
#include "components/lx_engine/output/Parameter.h"
#include "components/lx_engine/output/PatchPointData.h"

#include <QtCore/QString>

#include <list>
#include <map>
#include <optional>
#include <vector>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT FixtureModelElement
{
    static constexpr int kRecordTag = 130;

    // Library function ids that the element's rules treat specially.
    enum FunctionId : quint32 {
        kIntensity = 0,
        kCyan = 1,
        kMagenta = 2,
        kYellow = 3,
        kColourTemperature = 4,
        kAmber = 5,
        kWhite = 6,
        kWarmWhite = 23,
        kCoolWhite = 24,
        kHue = 25,
        kSaturation = 26,
        kBrightness = 27,
    };

    enum Flag : quint16 {
        kFlagCmy = 0x0001,
        kFlagOtherFunctions = 0x0002,
        kFlagVirtualColourMixing = 0x0004,
        kFlagHidden = 0x0010,
        kFlagWarmCoolWhite = 0x0020,
        kFlagWhiteSubtractive = 0x0040,
        kFlagWhiteAdditive = 0x0080,
        kFlagInvertedIntensity = 0x0100,
        kFlagHsb = 0x0200,
        kFlagHasWhite = 0x0400,
        kFlagHasAmber = 0x0800,
        kFlagHueTable = 0x1000,
        kFlagNoFootprint = 0x2000,
    };

    // channelCount's patch group for "all groups".
    static constexpr int kAllPatchGroups = -1;

    QString name;
    quint16 index = 0;
    quint16 extra = 1; // stored and copied; no rule reads it
    std::map<quint32, Parameter> parameters;
    std::vector<ConstChanInfo> constChannels;
    std::vector<DuplicateChanInfo> duplicates;
    std::list<PatchPointData> patchPoints;
    quint16 panDeflection = 360;
    quint16 panOffset = 0;
    quint16 tiltDeflection = 220;
    quint16 tiltOffset = 0;
    bool mirror = false;
    quint16 flags = 0;

    // Back to the defaults above, every container emptied.
    void reset();

    // The parameter of `function`, or null.
    const Parameter *parameter(quint32 function) const;

    // The default range of the parameter of `function`; null without such a
    // parameter or without ranges.
    const ParamRange *defaultRange(quint32 function) const;
    // valueAt(fraction) of that default range; 0 without one.
    quint16 rangeValue(quint32 function, quint32 fraction) const;
    // The distance of valueAt(fraction) from the range's start, scaled to a
    // level 0..255; 0 without a default range or for a one-value range.
    int rangeLevel(quint32 function, quint32 fraction) const;

    // Sets bit (id mod 32) of word id / 32 of `bits` for each parameter's
    // function id; ids beyond the caller's words are left out.
    void functionSet(quint32 *bits, std::size_t wordCount) const;
    // The parameters' function ids, ascending, as 8-bit values.
    std::vector<quint8> functionIds() const;
    // The channels of the patch points in `patchGroup` (kAllPatchGroups: all),
    // less the constant channels unless `includeConstant`; never below 0.
    int channelCount(int patchGroup, bool includeConstant) const;
    // The patch group of footprint channel `offset`; none beyond every run.
    int patchGroupOfChannel(quint32 offset) const;

    bool intensityIsVirtual() const;
    bool colourFromVirtualIntensity() const;
    // Indices of the ranges of `function`'s parameter that can serve as
    // strobe ranges (see the definition).
    std::vector<int> strobeRanges(quint32 function, bool includeOpen) const;

    // The fields inside element 130, by the stream's format version, then
    // the conversions of older versions. The older hue data go to the
    // stream's legacy load context (value 2) under the loading object's
    // number (value 0); without a context they are read and dropped. Throws
    // the stream's std::runtime_error on short or damaged input and the
    // generic forms' errors on counts beyond their limits.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    // The checks of a definition reader (FixtureModelValidation::validateElement).
    [[nodiscard]] bool validate(QString &message) const;
    // The colour components of the element's hue parameters
    // (ColourComponentTables::hueComponents).
    std::optional<std::vector<int>> hueComponents() const;

    friend bool operator==(const FixtureModelElement &, const FixtureModelElement &) = default;

private:
    void convertOlderVersion(quint16 version);
};
