#pragma once

// The parameter records of the effect presets, one per preset type (White
// and Colour, Fireflies and Nebula, Set Level and Recall Scene share one
// layout each; Scene keeps its scene number in the owner). Plain values with
// the defaults a newly chosen preset type gets; PresetVariant holds one of
// them, loads and saves it and applies the multi-selection rules to it.
//
// Each record lists its fields in stored order. The comment after a field
// gives its unset value (the multi-selection "differs" marker) when it is not
// all bits set, and the first format version that stores it when older
// streams lack it. "timed, period" is the timing pair: when timed, period is
// a duration in milliseconds, else a count; the pair merges as one.
//
// Thread: plain values; that of their owner.

#include "components/lx_engine/programming/ColourGradient.h"
#include "components/lx_engine/programming/ContourParameters.h"
#include "components/lx_engine/programming/CustomPresetPropertyValue.h"
#include "components/lx_engine/programming/DynamicText.h"
#include "components/lx_engine/programming/ParticleSystem.h"
#include "components/lx_engine/programming/RGBData.h"
#include "components/lx_engine/programming/TextProperties.h"

#include <QtCore/QString>

#include <vector>

// 1 Gradient
struct GradientPayload
{
    ColourGradient gradient;
    quint16 buddy = 0;
    quint16 repeat = 0;
};

// 2 Random: the colours after the first are generated from the first colour,
// the step count and the seed.
struct RandomPayload
{
    std::vector<RGBData> colours;
    bool timed = false;
    quint32 period = 0;
    quint16 steps = 0; // the colour count
    qint32 fade = 0;   // ms
    quint16 seed = 0;
    quint16 offsetStyle = 0;
    quint16 buddy = 0;
    quint16 repeat = 0;
    quint8 reverseDirection = 0; // unset 2; from 121, else 1
};

// 3 Rainbow
struct RainbowPayload
{
    RGBData startColour;
    bool timed = false;
    quint32 period = 0;
    quint32 offsetStyle = 0;
    quint8 reverseDirection = 0; // unset 2
    quint16 buddy = 0;
    quint16 repeat = 0;
    quint8 reverseColour = 0; // unset 3
    quint32 scale = 0;        // 16.16; from 29, else 65536
};

// 4 Strobe
struct StrobePayload
{
    RGBData colour;
    qint32 period = 0;   // ms
    qint32 duration = 0; // ms
    quint8 transparent = 0; // unset 2
};

// 5 Sparkle
struct SparklePayload
{
    RGBData sparkColour;
    RGBData backgroundColour;
    qint32 period = 0; // ms
    quint32 density = 0; // fraction of 65536
};

// 6 Chase: each colour is one step.
struct ChasePayload
{
    std::vector<RGBData> colours;
    bool timed = false;
    quint32 period = 0; // the duration field
    qint32 fade = 0;    // ms
    quint32 offsetStyle = 0;
    quint16 buddy = 0;
    quint16 repeat = 0;
    quint8 reverse = 0;   // unset 2
    quint8 direction = 0; // 0 forwards, 1 backwards, 2 bounce; unset 3
};

// 7 Wave
struct WavePayload
{
    RGBData topColour;
    RGBData backgroundColour;
    bool timed = false;
    quint32 period = 0;
    quint16 buddy = 0;
    quint16 repeat = 0;
    quint32 offsetStyle = 0; // from 353, else 1
    quint16 shape = 0;       // unset 7
    quint8 reverse = 0;      // unset 3
    quint16 pulseWidth = 0;  // percent; a stored 0 reads as 100
    quint16 phaseShift = 0;
    quint8 invertPulse = 0; // unset 2
};

// 8 White, 11 Colour
struct ColourPayload
{
    RGBData colour;
    bool timed = false;
    quint32 period = 0;
    quint16 effect = 0; // 0 none, else the effect shape; unset 7
    quint16 base = 0;   // unset 7
    quint16 size = 0;
    quint32 offsetStyle = 0;
    quint8 reverse = 0; // unset 2
    quint16 buddy = 0;
    quint16 repeat = 0;
};

// 9 Flicker
struct FlickerPayload
{
    ColourGradient gradient;
    qint32 period = 0; // ms
    quint16 seed = 0;
    quint8 uniform = 0; // unset 2
    quint16 sub = 0;
    quint16 first = 0;
    quint16 second = 0;
    quint16 third = 0;
    quint8 option = 0; // from 57 except 62, else 1
};

// 10 Hue Fade
struct HueFadePayload
{
    RGBData startColour;
    RGBData endColour;
    quint8 reverse = 0; // unset 2
};

// 12 Burst
struct BurstPayload
{
    RGBData topColour;
    RGBData baseColour;
    bool timed = false;
    quint32 period = 0;
    quint16 buddy = 0;
    quint16 repeat = 0;
    quint16 shape = 0; // unset 7
    quint8 reverse = 0; // unset 3
    quint16 phaseShift = 0;
    quint8 pulseWidthAbsolute = 0; // unset 2
    quint16 pulseWidth = 0;
    quint16 pulseSpeed = 0;
};

// 13 Crossfade
struct CrossfadePayload
{
    RGBData startColour;
    RGBData endColour;
};

// 14 Direct Colour: named channel values. Loading keeps the filled entries
// only; an unfilled slot marks, in a multi-selection's common value, a name
// whose values differ (merging skips it).
struct DirectColourSlot
{
    QString name;
    bool filled = true;
    quint32 value = 0;

    friend bool operator==(const DirectColourSlot &, const DirectColourSlot &) = default;
};

struct DirectColourPayload
{
    std::vector<DirectColourSlot> entries;
};

// 15 Recording
struct RecordingPayload
{
    quint32 recording = quint32(-1); // object number of the recording, -1 none
    bool timed = false;
    quint32 period = 1;
    qint32 inTime = 0;  // ms
    qint32 outTime = 0; // ms
};

// 200 Media
struct MediaPayload
{
    quint32 clip = quint32(-1); // object number of the media clip, -1 none
    bool timed = false;
    quint32 period = 1;
    qint32 inTime = 0;  // ms
    qint32 outTime = 0; // ms
    quint8 direction = 0; // 1 backwards, 2 bounce; unset 3
    quint16 temperature = 0;
    quint8 flip = 0;   // unset 2
    quint8 mirror = 0; // unset 2
    quint32 cropLeft = 0;   // the four crops from 109 (see the loader for 105-108)
    quint32 cropRight = 0;
    quint32 cropTop = 0;
    quint32 cropBottom = 0;
    quint16 blackLevel = 0;   // from 120
    quint8 audioCategory = 0; // from 183; a stored 2 before 199 reads as 0
};

// 201 2D Rainbow
struct Rainbow2DPayload
{
    RGBData startColour;
    bool timed = false;
    quint32 period = 0;
    ContourParameters contour;
    quint8 backwards = 0; // unset 2
};

// 202 2D Gradient
struct Gradient2DPayload
{
    ColourGradient gradient;
    ContourParameters contour;
};

// 203 Starfield
struct StarfieldPayload
{
    RGBData spaceColour;
    RGBData starColour;
    quint16 speedInterval = 0;
    quint16 starCount = 0;
    quint16 seed = 0;            // from 86, else 12345
    quint8 spaceTransparent = 0; // unset 2; from 90 (older: from the alphas)
    float opacity = 0.0f;        // from 90 (older: the star colour's alpha / 255)
};

// 204 2D Wave
struct Wave2DPayload
{
    RGBData topColour;
    RGBData backgroundColour;
    bool timed = false;
    quint32 period = 0;
    quint16 phaseShift = 0;
    ContourParameters contour;
    quint16 shape = 0;      // unset 7
    quint16 pulseWidth = 0; // a stored 0 reads as 100
    quint8 backwards = 0;   // unset 2
    quint8 invertPulse = 0; // unset 2
};

// 205 Live Video
struct LiveVideoPayload
{
    quint16 xOffset = 0;
    quint16 yOffset = 0;
    quint32 cropLeft = 0; // the four crops from 123
    quint32 cropRight = 0;
    quint32 cropTop = 0;
    quint32 cropBottom = 0;
    quint16 blackLevel = 0; // from 120
};

// 206 Custom: the custom preset and the overrides of its property values.
// The property map is stored in element 183 as CustomPresetPropertyValue.h
// gives it. In a selection's common value a differing custom preset leaves
// the map empty; otherwise the map's entries whose values differ have
// `uniform` clear, and merging keeps each preset's own value for them.
struct CustomPayload
{
    quint32 customPreset = 0; // object number of the custom preset
    bool timed = false;
    quint32 period = 0;
    CustomPresetValues properties;
};

// 207 Perlin Noise
struct PerlinNoisePayload
{
    ColourGradient gradient;
    bool timed = false;
    quint32 period = 0;
    quint16 phaseShift = 0;
    float xScale = 0.0f;
    float yScale = 0.0f;
    float rate = 0.0f;
    quint16 depth = 0;  // octaves; above 8 from streams before 84 reads as 8
    quint8 option = 0;  // from 379, else 0
    quint16 seed = 0;
};

// 208 Text
struct TextPayload
{
    RGBData textColour;
    RGBData backgroundColour;
    bool timed = false;
    quint32 period = 0;
    quint16 slot = 0; // the dynamic-text slot number the timeline assigns
    DynamicText text;
    TextProperties properties;
};

// 209 2D Chase
struct Chase2DPayload
{
    std::vector<RGBData> colours;
    bool timed = false;
    quint32 period = 0; // the duration field
    quint16 phaseShift = 0;
    qint32 fade = 0;      // ms
    quint8 direction = 0; // 1 backwards, 2 bounce; unset 3
    ContourParameters contour;
    quint8 reverseDirection = 0; // unset 2; from 100, else 0
};

// 211 Fireflies, 212 Nebula. Streams of version 350 or older supply the
// colours from the legacy list in the order background, start, end.
struct FirefliesPayload
{
    RGBData startColour;
    RGBData endColour;
    RGBData backgroundColour;
    bool timed = false;
    quint32 period = 0;
    quint16 count = 0;
    float opacity = 0.0f;
    float speed = 0.0f;
    quint32 duration = 0; // ms; from 89, else 3525 / speed
    quint8 backgroundTransparent = 0; // unset 2
    quint16 seed = 0;
};

// 213 Bubbles
struct BubblesPayload
{
    RGBData backgroundColour;
    bool timed = false;
    quint32 period = 0;
    quint16 particleCount = 0;
    float opacity = 0.0f;
    float speed = 0.0f;
    quint32 duration = 0; // ms; from 89, else 3525 / speed
    quint8 backgroundTransparent = 0; // unset 2
    quint16 seed = 0;
};

// 214 Tiles
struct TilesPayload
{
    ColourGradient gradient;
    bool timed = false;
    quint32 period = 0;
    qint32 fadeTime = 0; // ms
    quint8 stepCount = 0;
    quint8 option = 0;
    quint8 width = 0;
    quint8 height = 0;
    quint8 splits = 0;
    quint16 seed = 0;
};

// 215 Cells
struct CellsPayload
{
    ColourGradient gradient;
    bool timed = false;
    quint32 period = 0;
    quint16 cellCount = 0;
    quint8 fillStyle = 0;
    quint16 nucleusRadius = 0;
    quint16 seed = 0;
};

// 216 Bokeh
struct BokehPayload
{
    ColourGradient gradient;
    RGBData backgroundColour{0, 0, 0, 255, 128, RGBData::kAllChannels};
    bool timed = false;
    quint32 period = 1;
    quint16 itemCount = 20;
    quint16 itemSize = 20;
    quint16 itemSizeVariance = 20;
    quint16 depth = 40; // percent
    quint16 seed = 0;
};

// 217 Ripple
struct RipplePayload
{
    bool timed = false;
    quint32 period = 0;
    RGBData colour;
    ColourGradient gradient;
    quint16 antiAliasing = 0;
    quint16 rippleFade = 0;
    quint16 rippleCount = 0;
    float speed = 0.0f;
    quint16 width = 0;
    quint16 rippleType = 0;
    qint32 rippleLifetime = 0; // ms
    quint16 positionSeed = 0;
    quint16 infinite = 0;
};

// 218 2D Burst
struct Burst2DPayload
{
    RGBData topColour;
    RGBData backgroundColour;
    bool timed = false;
    quint32 period = 0;
    quint16 phaseShift = 0;
    ContourParameters contour;
    quint8 backwards = 0; // unset 2
    quint16 shape = 0;    // unset 7
    quint8 pulseWidthAbsolute = 0; // unset 2
    quint16 pulseWidth = 0;
    quint16 pulseSpeed = 0;
};

// 219 Gradient Mesh
struct GradientMeshPayload
{
    std::vector<RGBData> colours;
    bool timed = false;
    quint32 period = 0;
    quint16 xCount = 0;
    quint16 yCount = 0;
    quint8 interpolateColours = 0; // unset 2
    quint16 colourChanges = 0;
    quint32 colourChangeVariance = 0;
    quint32 weightVariance = 0;
    quint8 dynamicWeights = 0; // unset 2
    quint16 dynamicWeightRate = 0;
    quint16 seed = 0;
};

// 300 Set Level, 301 Recall Scene
struct DaliLevelPayload
{
    quint8 level = 0; // the level, or the scene number
    quint8 fadeTime = 0; // DALI fade-time code 0-15; unset 16
};

// 302 Set RGB Colour
struct DaliColourPayload
{
    RGBData colour{0, 0, 0, 255, 128, RGBData::kAllChannels};
    quint8 fadeTime = 0; // unset 16
};

// 303 Set Colour Temperature
struct DaliColourTemperaturePayload
{
    quint8 value8 = 0;
    quint16 colourTemperature = 0; // from 305; older streams hold one byte
    quint8 fadeTime = 0;           // unset 16
};
