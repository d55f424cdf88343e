#pragma once

// The DALI element of a look: channel levels by 8-bit key, a first byte and a
// flag.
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

    // Stream versions that changed the stored form.
    static constexpr quint16 kModeFormVersion = 120;  // int8 mode selecting which keys follow
    static constexpr quint16 kMapFormVersion = 173;   // the map element
    static constexpr quint16 kEntryMapVersion = 194;  // the map of DaliElEntry elements (this version only)
    static constexpr quint16 kFlagVersion = 195;      // the stored flag

    const std::map<quint8, quint8> &levels() const { return m_levels; }
    quint8 firstByte() const { return m_firstByte; }
    bool flag() const { return m_flag; }

    void setLevel(quint8 key, quint8 value) { m_levels[key] = value; }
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
