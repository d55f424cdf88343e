#pragma once

// The DALI levels that a look holds for one DALI target (also known by its
// alias DaliLevels): levels by 8-bit level kind, a further byte that belongs
// to the owner (255 in a new record) and a flag that says whether the target
// has white or amber.
//
// Level kinds: 0 level (intensity), 1 red, 2 green, 3 blue, 4 colour
// temperature (0 the fixture's lowest, 254 its highest), 5 white, 6 amber; 23
// and 24 the two channel levels that the output driver derives from level and
// colour temperature. An absent kind reads as its default: 255 for kinds 0 to
// 3, 128 for kind 4, 0 for every other kind.
//
// Stored form (inside the element tagged 275 that the owner opens; the
// current form): element "map" (8) holding a count and per entry int8 key and
// int8 value; int8 first byte; bool flag. Older streams are read in every form
// they held (see load); only the current form is written. Streams before 195
// carry no flag: it is then true exactly when the map holds key 5 or 6.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <map>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT DaliEl
{
public:
    static constexpr int kRecordTag = 275;

    // The level kinds.
    static constexpr quint8 kLevelKind = 0;
    static constexpr quint8 kRedKind = 1;
    static constexpr quint8 kGreenKind = 2;
    static constexpr quint8 kBlueKind = 3;
    static constexpr quint8 kColourTemperatureKind = 4;
    static constexpr quint8 kWhiteKind = 5;
    static constexpr quint8 kAmberKind = 6;
    static constexpr quint8 kDerivedChannelAKind = 23;
    static constexpr quint8 kDerivedChannelBKind = 24;

    // Stream versions that changed the stored form.
    static constexpr quint16 kModeFormVersion = 120;  // int8 mode selecting which keys follow
    static constexpr quint16 kMapFormVersion = 173;   // the map element
    static constexpr quint16 kEntryMapVersion = 194;  // the map of DaliElEntry elements (this version only)
    static constexpr quint16 kFlagVersion = 195;      // the stored flag

    const std::map<quint8, quint8> &levels() const { return m_levels; }
    quint8 firstByte() const { return m_firstByte; }
    bool flag() const { return m_flag; }

    // The stored level of `kind`, or the kind's default when it is absent.
    quint8 level(quint8 kind) const;
    // level(kind), replaced by 255 minus it when `invert`; a result of 255 is
    // sent as 254 (255 is DALI's "no change" value).
    quint8 outputLevel(quint8 kind, bool invert) const;
    bool contains(quint8 kind) const { return m_levels.contains(kind); }
    // The level of `kind`, inserted as 0 when absent.
    quint8 &operator[](quint8 kind) { return m_levels[kind]; }
    // True when exactly one kind is stored and it is kLevelKind.
    bool isLevelOnly() const;
    // Inserts or overwrites every kind of `other`; kinds only in this record
    // stay. The further byte and the flag are not touched.
    void assign(const DaliEl &other);

    void setLevel(quint8 kind, quint8 level) { m_levels[kind] = level; }
    void setLevels(std::map<quint8, quint8> levels) { m_levels = std::move(levels); }
    void setFirstByte(quint8 value) { m_firstByte = value; }
    void setFlag(bool flag) { m_flag = flag; }

    // The fields inside the owner's element. Load replaces every field; a
    // count above the stream's cap fails the load (std::runtime_error).
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const DaliEl &, const DaliEl &) = default;

private:
    void loadLevelMap(InStream &stream);
    void loadEntryMap(InStream &stream);
    void loadModeForm(InStream &stream);

    std::map<quint8, quint8> m_levels;
    quint8 m_firstByte = 255;
    bool m_flag = false;
};

// The name the DALI output code uses for the same record.
using DaliLevels = DaliEl;
