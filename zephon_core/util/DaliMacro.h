#pragma once

// One DALI command of a trigger action or trigger condition: which DALI
// interface, which ballasts, the command kind, fade time, dimming curve and the
// kind's values. A plain fourteen-byte value; any thread.
//
// Layout (multi-byte fields little-endian):
//   0-1 interfaceId (0xFFFF none) | 2 address | 3 kind (Dali::CommandKind)
//   4 fadeTime (0-15, 255 keeps the last fade time) | 5 dimmingCurve
//   6-13 payload by kind:
//     0-6  byte 6 (level, scene, command number, emergency test kind)
//     7    6-7 x, 8-9 y, 10 level, 11 red, 12 green, 13 blue
//     8    6 level, 7 temperature mode, mode 0: 8 value, mode 1: 8-11 value
//     9    6 red, 7 green, 8 blue, 9 white, 10 amber, 11 level
// Payload bytes that the kind does not use are not part of the value: copy
// assignment keeps the destination's, comparison ignores them.
//
// Address byte: top bits 11 broadcast; 10 a group (bits 0-5, 0-15); otherwise
// a short address (bits 0-5, 0-63).

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/qglobal.h>

#include <array>

class InStream;
class OutStream;

class ZEPHON_CORE_EXPORT DaliMacro
{
public:
    // The code of the element its owners frame it with.
    static constexpr int kRecordTag = 403;
    static constexpr int kSize = 14;
    static constexpr quint16 kNoInterface = 0xFFFF;
    static constexpr quint8 kKeepFadeTime = 255;

    // All fourteen bytes zero.
    DaliMacro() = default;
    // A new value copies all fourteen bytes.
    DaliMacro(const DaliMacro &other) = default;
    // Copies bytes 0-5 and the payload bytes that `other`'s kind uses; the
    // other payload bytes keep their values. A kind above 9 copies no payload.
    DaliMacro &operator=(const DaliMacro &other);

    // Equal when bytes 0-5 and the payload bytes of the kind are equal.
    friend ZEPHON_CORE_EXPORT bool operator==(const DaliMacro &a, const DaliMacro &b);

    quint16 interfaceId() const;
    void setInterfaceId(quint16 id);
    quint8 address() const { return m_bytes[2]; }
    void setAddress(quint8 address) { m_bytes[2] = address; }
    quint8 kind() const { return m_bytes[3]; }
    void setKind(quint8 kind) { m_bytes[3] = kind; }
    quint8 fadeTime() const { return m_bytes[4]; }
    void setFadeTime(quint8 code) { m_bytes[4] = code; }
    quint8 dimmingCurve() const { return m_bytes[5]; }
    void setDimmingCurve(quint8 curve) { m_bytes[5] = curve; }

    // Byte 6: the level, scene number, command number or test kind of kinds 0-6.
    quint8 commandByte() const { return m_bytes[6]; }
    void setCommandByte(quint8 value) { m_bytes[6] = value; }

    // 0 for a kind without a level (kinds 0 and 8: byte 6, 7: byte 10, 9: byte 11).
    quint8 level() const;
    // Nothing for a kind without a level.
    void setLevel(quint8 level);
    // Kind 7: byte 11, kind 9: byte 6; 0 otherwise. Likewise green and blue.
    quint8 red() const;
    quint8 green() const;
    quint8 blue() const;
    // Read without a kind test.
    quint8 white() const { return m_bytes[9]; }
    quint8 amber() const { return m_bytes[10]; }
    quint16 x() const;
    quint16 y() const;
    quint8 temperatureMode() const { return m_bytes[7]; }
    // Byte 8 for mode 0, bytes 8-11 for mode 1, 0 for other modes.
    quint32 temperatureValue() const;

    // Only for kind 7.
    void setXy(quint16 x, quint16 y);
    // Each makes the value of its kind and sets that kind's fields.
    void setXyColour(quint16 x, quint16 y, quint8 level, quint8 red, quint8 green, quint8 blue);
    // Mode 0 stores the low byte of `value`, mode 1 all 32 bits, others nothing.
    void setColourTemperature(quint8 level, quint32 value, quint8 mode);
    void setRgbwaColour(quint8 red, quint8 green, quint8 blue, quint8 white, quint8 amber,
                        quint8 level);

    // The archive form, without an element of its own (the owner brackets it).
    // read() picks the layout by the stream's version; streams throw
    // std::runtime_error when they end early.
    void write(OutStream &stream) const;
    void read(InStream &stream);

    // The packed integers of older project files, applied to this value:
    // bytes that a form does not carry keep their values.
    void fromPackedLegacy(quint32 a, quint64 b);
    void fromPacked32(quint32 a);
    void fromPacked64(quint64 a);

    // Layout view of byte `index` (0-13).
    quint8 byte(int index) const { return m_bytes.at(index); }

private:
    void setHeaderFromPacked(quint32 a);
    void setWord(int index, quint16 value);
    quint16 word(int index) const;

    std::array<quint8, kSize> m_bytes{};
};

// The DALI fade-time code (0-15) of a fade of `durationCs` centiseconds: the
// first code whose next code's fade time (cut to tenths of a second, minus one
// centisecond) is not below the duration. Below 0.7 s gives 0, 90.5 s and
// above give 15.
ZEPHON_CORE_EXPORT int daliFadeTimeCode(int durationCs);
