#pragma once

// A preset's type and its parameter record: the value that timeline elements
// and look fragments hold for what they play. The record is a variant keyed
// by the type (PresetPayloads.h); setting another type replaces it with that
// type's defaults. The owner streams the type itself and, for streams of
// version 350 or older, the preset's legacy colour list, which it hands to
// load().
//
// The record operations serve multi-selections: equals() compares two
// records, mergeFrom() applies another record's set fields to this one, and
// reduceToCommon() keeps only what this record shares with another, putting
// each field's unset value where they differ (PresetValueRules.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/PresetPayloads.h"

#include <QtCore/QString>

#include <variant>
#include <vector>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT PresetVariant
{
public:
    // Preset type numbers.
    enum Type : qint32 {
        None = -1,
        Gradient = 1,
        Random = 2,
        Rainbow = 3,
        Strobe = 4,
        Sparkle = 5,
        Chase = 6,
        Wave = 7,
        White = 8,
        Flicker = 9,
        HueFade = 10,
        Colour = 11,
        Burst = 12,
        Crossfade = 13,
        DirectColour = 14,
        Recording = 15,
        Scene = 100,
        Media = 200,
        Rainbow2D = 201,
        Gradient2D = 202,
        Starfield = 203,
        Wave2D = 204,
        LiveVideo = 205,
        Custom = 206,
        PerlinNoise = 207,
        Text = 208,
        Chase2D = 209,
        Particle = 210,
        Fireflies = 211,
        Nebula = 212,
        Bubbles = 213,
        Tiles = 214,
        Cells = 215,
        Bokeh = 216,
        Ripple = 217,
        Burst2D = 218,
        GradientMesh = 219,
        SetLevel = 300,
        RecallScene = 301,
        SetRgbColour = 302,
        SetColourTemperature = 303,
    };

    using Parameters =
        std::variant<std::monostate, GradientPayload, RandomPayload, RainbowPayload, StrobePayload, SparklePayload,
                     ChasePayload, WavePayload, ColourPayload, FlickerPayload, HueFadePayload, BurstPayload,
                     CrossfadePayload, DirectColourPayload, RecordingPayload, MediaPayload, Rainbow2DPayload,
                     Gradient2DPayload, StarfieldPayload, Wave2DPayload, LiveVideoPayload, CustomPayload,
                     PerlinNoisePayload, TextPayload, Chase2DPayload, ParticleSystem, FirefliesPayload,
                     BubblesPayload, TilesPayload, CellsPayload, BokehPayload, RipplePayload, Burst2DPayload,
                     GradientMeshPayload, DaliLevelPayload, DaliColourPayload, DaliColourTemperaturePayload>;

    // Streams of this version or older keep the colours outside the records.
    static constexpr quint16 kLegacyColourVersion = 350;

    // True for -1 and every type of the table.
    static bool isKnownType(qint32 type);
    // The name shown to the user; empty for -1 and unknown numbers.
    static QString presetTypeName(qint32 type);

    qint32 type() const { return m_type; }
    // The same type keeps the record; another type makes that type's
    // default record (none for -1 and Scene). A number outside the table
    // throws std::runtime_error (a stored type a load does not know marks a
    // damaged file).
    void setType(qint32 type);

    const Parameters &parameters() const { return m_parameters; }
    Parameters &parameters() { return m_parameters; }
    // The record when it is of kind P, else null.
    template <class P>
    P *parametersAs()
    {
        return std::get_if<P>(&m_parameters);
    }
    template <class P>
    const P *parametersAs() const
    {
        return std::get_if<P>(&m_parameters);
    }

    // Same type and every field equal (floats as numbers, colours byte by
    // byte, sub-records by their own equality).
    bool equals(const PresetVariant &other) const;
    bool differs(const PresetVariant &other) const { return !equals(other); }
    // Applies `other`'s set fields to this record. Records of another type
    // are ignored.
    void mergeFrom(const PresetVariant &other);
    // Reduces this record to the values it shares with `other` (same type).
    void reduceToCommon(const PresetVariant &other);

    // Reads the current type's record in the stored form of the stream's
    // version. `legacyColours` is the preset's colour list that the owner
    // read ahead of the record from streams of version 350 or older (null
    // when there is none); colours it does not supply keep their defaults.
    void load(InStream &stream, const std::vector<RGBData> *legacyColours = nullptr);
    // Writes the current type's record in the current form.
    void save(OutStream &stream) const;

private:
    qint32 m_type = None;
    Parameters m_parameters;
};
