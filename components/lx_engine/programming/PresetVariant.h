#pragma once

// A preset's type, its auxiliary number and its parameter record (the
// payload): the value that timeline elements, look fragments and cues hold
// for what they play. The record is a variant keyed by the type
// (PresetPayloads.h); setting another type replaces it with that type's
// defaults and clears the auxiliary number. Copies are deep.
//
// Stored form (save/load): int32 type, int16 auxiliary number (from version
// 352), the record. Streams after 99 and before 351 hold the preset's legacy
// colour list between the type and the auxiliary number; load() parks it in
// the stream's context value kLegacyColoursContext while the record is read
// and clears it afterwards. Streams of version 99 or older keep the type and
// the list in front of the owner's record: the owner reads both, parks the
// list in that context value (and clears it after the load) and passes the
// type to load(). loadPayload()/savePayload() read and write the record
// alone; an owner may also hand the legacy list to loadPayload() directly.
//
// The multi-selection operations: mergeForSelection() turns this variant into
// the common view of itself and another (each field whose values differ takes
// its unset value, PresetValueRules.h), applyPartial() copies an edit's set
// fields into this variant. reduceToCommon() and mergeFrom() are the same
// operations on the records alone, without the auxiliary number.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/PresetPayloads.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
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
    // The stream context value that carries the legacy colour list (a
    // QVariant of QList<RGBData>) while a record of an older stream is read.
    static constexpr qsizetype kLegacyColoursContext = 0x10000;
    // The type number of old records without a colour type; a load turns it
    // into a Colour preset (it is never a current type).
    static constexpr qint32 kOldColourType = 0;

    // Parks a legacy colour list in the stream's context value
    // kLegacyColoursContext for the records read while it lives, and clears
    // that value when it goes (also when the load fails), so the list never
    // reaches a later record. The stream must outlive it.
    class LX_ENGINE_EXPORT ParkedLegacyColours
    {
    public:
        ParkedLegacyColours(InStream &stream, const std::vector<RGBData> &colours);
        ~ParkedLegacyColours();
        ParkedLegacyColours(const ParkedLegacyColours &) = delete;
        ParkedLegacyColours &operator=(const ParkedLegacyColours &) = delete;

    private:
        InStream &m_stream;
    };

    // True for -1 and every type of the table.
    static bool isKnownType(qint32 type);
    // The name shown to the user (translated); empty for -1 and unknown
    // numbers.
    static QString presetTypeName(qint32 type);
    // True for the two-dimensional types, 200-219 (Media included).
    static bool isTwoDimensionalType(qint32 type) { return type >= 200 && type <= 219; }
    // True for the types whose frames the build queue makes beforehand (15,
    // 200, 203, 206, 207, 210-213, 215-217, 219): the types differsForBuild()
    // can answer true for.
    static bool isBuiltType(qint32 type);

    qint32 type() const { return m_type; }
    // The same type keeps the record and the auxiliary number; another type
    // makes that type's default record (none for -1 and Scene) and sets the
    // auxiliary number to -1. A number outside the table throws
    // std::runtime_error (a stored type a load does not know marks a damaged
    // file).
    void setType(qint32 type);
    void reset() { setType(None); }

    // A small number stored with the type; -1 none. It is copied with the
    // record but takes no part in equals().
    qint16 auxiliaryNumber() const { return m_auxiliaryNumber; }
    void setAuxiliaryNumber(qint16 number) { m_auxiliaryNumber = number; }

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
    // byte, sub-records by their own equality). The auxiliary number takes
    // no part; two variants without a preset (type -1) are never equal.
    bool equals(const PresetVariant &other) const;
    bool differs(const PresetVariant &other) const { return !equals(other); }
    // Whether the two differ in a field that changes pre-built frames. Only
    // the built types (isBuiltType) answer true; variants of different types
    // answer false (the owner compares the types itself).
    bool differsForBuild(const PresetVariant &other) const;

    // This variant becomes the common view of itself and `other`, which
    // should be of the same type (applied pairwise over a selection): a
    // differing auxiliary number becomes -1, the record is reduced as by
    // reduceToCommon(). Another type leaves the variant unchanged.
    void mergeForSelection(const PresetVariant &other);
    // Copies into this variant every field of `edit` (a variant of the same
    // type, usually a selection's common view after an edit) that is set: the
    // auxiliary number when not -1, the record as by mergeFrom(). Recording
    // and Media keep their times in order: an edited out time (in time) with
    // the other time unset moves this variant's in time (out time) to it when
    // they would cross. An edit of another type is ignored.
    void applyPartial(const PresetVariant &edit);
    // The record operations alone. mergeFrom applies `other`'s set fields to
    // this record; reduceToCommon keeps what this record shares with `other`.
    // Records of another type are ignored.
    void mergeFrom(const PresetVariant &other);
    void reduceToCommon(const PresetVariant &other);

    // Reads the stored form of the stream's version. From version 100 the
    // type is read here; older streams keep it in front of the owner's
    // record, and the owner passes it as `olderStreamType` (without it the
    // current type is read). A stored type 0 becomes a Colour preset and
    // reads no record. An unknown type throws std::runtime_error; stream
    // errors pass on.
    void load(InStream &stream, std::optional<qint32> olderStreamType = std::nullopt);
    // Writes the type, the auxiliary number and the record in the current form.
    void save(OutStream &stream) const;

    // Reads the current type's record in the stored form of the stream's
    // version. For streams of version 350 or older the colours come from
    // `legacyColours` when given, else from the context value
    // kLegacyColoursContext; colours neither supplies keep their defaults.
    void loadPayload(InStream &stream, const std::vector<RGBData> *legacyColours = nullptr);
    // Writes the current type's record in the current form.
    void savePayload(OutStream &stream) const;

private:
    // An old record without a colour type: a Colour preset with the values
    // such records played with.
    void makeOldColourPreset();

    qint32 m_type = None;
    qint16 m_auxiliaryNumber = -1;
    Parameters m_parameters;
};

// Identity of the type, the auxiliary number and every field (two variants
// without a preset are identical): what copies and round trips keep.
LX_ENGINE_EXPORT bool operator==(const PresetVariant &a, const PresetVariant &b);
