#pragma once

// How a two-dimensional effect lays its pattern over the plane (value record
// 194): the contour type and the type's parameters. The parameters share one
// eight-byte area read in one of three layouts chosen by the type (changing
// the type reinterprets the area):
//   types 4 (Noise) and 5 (Perlin Noise)  int16 xScale, yScale, depth, seed
//   type 7                                int32 value7
//   all other types                       int16 angle, uint16 extra,
//                                         int32 repeatCount (16.16 fixed point)
// and a repeat style used by the last layout. Types 0 to 6 have display
// names, 7 and 8 are valid without one, type 9 marks a multi-selection whose
// types differ; types above 9 are invalid (they carry no parameters, and are
// stored as the type alone so that a file keeps what it held).
//
// Stored form, inside the owner's element 194: int16 type; nothing more for a
// type above 8; types 4 and 5 the four int16 (a depth above 8 read from a
// stream older than version 84 becomes 8); type 7 the int32; other types
// int16 angle, uint16 extra, int32 repeatCount, int16 repeatStyle.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>
#include <QtCore/qglobal.h>

#include <array>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT ContourParameters
{
public:
    static constexpr int kRecordTag = 194;

    // Contour types with a display name.
    enum Type : quint16 {
        kLinear = 0,
        kRadial = 1,
        kConical = 2,
        kSquare = 3,
        kNoise = 4,
        kPerlinNoise = 5,
        kBilinear = 6,
    };
    // The highest type a renderer may draw.
    static constexpr quint16 kLastType = 8;
    static constexpr quint16 kMixedType = 9;

    // Repeat styles of the angle layout.
    enum RepeatStyle : qint16 {
        kRepeatNone = 0,
        kRepeatSawtooth = 1,
        kRepeatTriangle = 2,
    };

    static constexpr quint16 kDepthLimitVersion = 84;
    static constexpr qint16 kMaxOldDepth = 8;

    // Mixed markers of the fields.
    static constexpr qint16 kMixedScale = -1; // xScale, yScale, depth, seed, angle
    static constexpr qint32 kMixedValue7 = 0x20000;
    static constexpr quint16 kMixedExtra = 0x7FFF;
    static constexpr qint32 kMixedRepeatCount = 0;
    static constexpr qint16 kMixedRepeatStyle = 3;

    quint16 contourType() const { return m_contourType; }
    // Changing the type reinterprets the parameter area; nothing is cleared.
    void setContourType(quint16 type) { m_contourType = type; }
    // The selection holds records of different types.
    bool isMixed() const { return m_contourType == kMixedType; }
    // A type up to 8 or the mixed marker; larger types are invalid.
    bool isValid() const { return m_contourType <= kMixedType; }

    // Translated display names (contexts "Contour type" and "Contour
    // repeat"); an empty text for a number without a name (types 7 and 8,
    // the mixed marker and invalid numbers; repeat styles outside 0 to 2).
    static QString typeName(int type);
    static QString repeatStyleName(int style);

    // Noise layout (types 4 and 5).
    qint16 xScale() const { return word(0); }
    qint16 yScale() const { return word(1); }
    qint16 depth() const { return word(2); }
    qint16 seed() const { return word(3); }
    void setXScale(qint16 value) { setWord(0, value); }
    void setYScale(qint16 value) { setWord(1, value); }
    void setDepth(qint16 value) { setWord(2, value); }
    void setSeed(qint16 value) { setWord(3, value); }

    // Type 7.
    qint32 value7() const { return doubleWord(0); }
    void setValue7(qint32 value) { setDoubleWord(0, value); }

    // The other types: angle in degrees, extra, repeat count (16.16).
    qint16 angle() const { return word(0); }
    quint16 extra() const { return quint16(word(1)); }
    qint32 repeatCount() const { return doubleWord(2); }
    void setAngle(qint16 value) { setWord(0, value); }
    void setExtra(quint16 value) { setWord(1, qint16(value)); }
    void setRepeatCount(qint32 value) { setDoubleWord(2, value); }

    // 0 None, 1 Sawtooth, 2 Triangle.
    qint16 repeatStyle() const { return m_repeatStyle; }
    void setRepeatStyle(qint16 style) { m_repeatStyle = style; }

    // Neither stored nor compared (the radial fit of the renderers).
    qint16 radialFit() const { return m_radialFit; }
    void setRadialFit(qint16 value) { m_radialFit = value; }

    // False when the types differ or the type is above 8 (two mixed records
    // are not equal); otherwise the fields of the type's layout.
    bool equals(const ContourParameters &other) const;
    // The common value with `other`: differing types give the mixed type and
    // nothing else changes; otherwise each differing field of the layout
    // takes its mixed marker.
    void intersect(const ContourParameters &other);
    // Copies `other`'s type (unless mixed) and every field of its layout that
    // does not hold its mixed marker.
    void applyPartial(const ContourParameters &other);

    void load(InStream &stream);
    void save(OutStream &stream) const;

private:
    enum class Layout { Noise, Value7, Angular, None };
    static Layout layoutOf(quint16 type);

    qint16 word(int index) const;
    void setWord(int index, qint16 value);
    qint32 doubleWord(int wordIndex) const;
    void setDoubleWord(int wordIndex, qint32 value);

    quint16 m_contourType = 0;
    std::array<quint8, 8> m_area{};
    qint16 m_repeatStyle = 0;
    qint16 m_radialFit = 0;
};
