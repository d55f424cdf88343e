#pragma once

// How a Text preset lays out and shows its text (value record 195): the
// font, scrolling, alignment, orientation, flip/mirror, offset, text-change
// behaviour and edge blend, in their stored order.
//
// A record that stands for several selected presets holds, in each value
// whose presets differ, that value's mixed marker (the k...Mixed constants);
// mergeFrom() builds such a record pairwise, applyFrom() copies the values
// that are not mixed into each preset of the selection.
//
// Stored form, inside the owner's element 195 (no version gates):
//   qint32 fontId; qint8 scroll; qint8 seamless; qint8 alignment;
//   qint8 orientation; qint8 flip; qint8 mirror; quint32 offset;
//   qint8 textChange; qint16 blend.
// The enumerations held as 32-bit values are stored in one byte: their
// values (and markers) are small, and a value outside -128..127 is stored
// truncated to its low byte.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT TextProperties
{
    static constexpr int kRecordTag = 195;

    // Mixed markers.
    static constexpr qint32 kFontIdMixed = -8;
    static constexpr qint32 kScrollMixed = 5;
    static constexpr quint8 kSeamlessMixed = 2;
    static constexpr qint32 kAlignmentMixed = 3;
    static constexpr qint32 kOrientationMixed = 2;
    static constexpr quint8 kFlipMixed = 2;
    static constexpr quint8 kMirrorMixed = 2;
    static constexpr quint32 kOffsetMixed = 2147483647u;
    static constexpr qint32 kTextChangeMixed = 3;
    static constexpr qint16 kBlendMixed = -1;

    // Object number of a project font; -1 none.
    qint32 fontId = -1;
    // 0 left, 1 right, 2 down, 3 up, 4 static.
    qint32 scroll = 0;
    // 0 off, 1 the text repeats without a gap.
    quint8 seamless = 0;
    // 0 left, 1 centre, 2 right.
    qint32 alignment = 0;
    // 0 horizontal, 1 vertical.
    qint32 orientation = 0;
    quint8 flip = 0;
    quint8 mirror = 0;
    // The text's offset in pixels, a signed value held in its 32 bits.
    quint32 offset = 0;
    // How a changed text replaces the shown one (0 immediately, 1-2 at a
    // later moment of the scroll).
    qint32 textChange = 0;
    // Width of the blended edges.
    qint16 blend = 4;

    // Every value equal (mixed markers included).
    friend bool operator==(const TextProperties &, const TextProperties &) = default;

    // The common value with `other`: each value that differs from other's
    // becomes its mixed marker.
    void mergeFrom(const TextProperties &other);
    // Copies each value of `other` that is not its mixed marker.
    void applyFrom(const TextProperties &other);

    // The fields inside the owner's element.
    void load(InStream &stream);
    void save(OutStream &stream) const;
};
