#pragma once

// A content target of a composition (value code 253): a rectangle of pixels
// that a video controller lays its content onto, with a rotation about a
// centre of its own, the processing of what it outputs (an output mask,
// wrapping, blur, a multiplier) and its placements on the layout
// (instances). A composition keeps its targets in a map by content-target
// index (ContentTargets); the output engine and the editors give meaning to
// blur and multiplier, the record only carries them.
//
// Content-target index: 0 to 7 in the editors, always below 16, because
// other parts address one instance of one target in a byte, index x 16 +
// instance key, with instance key 15 meaning the target as a whole. 255
// stands for every target and is never a key.
//
// Stored form, element 253 (block form), fields in stream order:
//   QSize size; qint32 rotation; QPointF rotationCentre;
//   bool wrapHorizontally, bool wrapVertically (version 120 on);
//   quint32 blurRadius (176 on); quint8 multiplier (300 on);
//   the output mask element 402 for this size (174 on);
//   the instance map (ContentTargetInstance.h).
// Conversions of older streams: below version 150 the stored rotation is in
// whole turns and is multiplied by 360 (32-bit, wrapping); below 175 the
// centre was a pixel coordinate from the first pixel and becomes an offset
// from the target's middle (x + 0.5 - width / 2, likewise y). A field an
// older stream lacks keeps the value the record held before the load.
// The content-target map: element 8 "map" (block form), quint32 count, then
// per entry in ascending index order the quint8 index and element 253.
//
// Thread: a plain value; that of its owner. Copies share the mask image.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/ContentTargetInstance.h"
#include "components/lx_engine/programming/OutputMask.h"

#include <QtCore/QPointF>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <map>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT ContentTarget
{
    static constexpr int kRecordTag = 253;

    // Version gates of the stored form.
    static constexpr quint16 kWrapVersion = 120;
    static constexpr quint16 kRotationDegreesVersion = 150;
    static constexpr quint16 kOutputMaskVersion = 174;
    static constexpr quint16 kCentreOffsetVersion = 175;
    static constexpr quint16 kBlurVersion = 176;
    static constexpr quint16 kMultiplierVersion = 300;

    // The index that addresses every target; never a key.
    static constexpr quint8 kAllContentTargets = 255;
    // The instance key that addresses the target as a whole.
    static constexpr quint8 kWholeTarget = 15;

    // Width and height in pixels; the output mask image has this size.
    QSize size;
    // Degrees in 16.16 fixed point (65536 is one degree); the editors keep it
    // within [0, 360) degrees.
    qint32 rotation = 0;
    // Pivot as an offset in pixels from the target's middle: the pivot in the
    // target's own coordinates is (width / 2 + x, height / 2 + y).
    QPointF rotationCentre;
    OutputMask outputMask;
    bool wrapHorizontally = false;
    bool wrapVertically = false;
    quint32 blurRadius = 0;
    quint8 multiplier = 1;
    ContentTargetInstances instances;

    // The fields inside element 253, converting older streams. The instance
    // map is always emptied and read anew. The stream's errors and those of
    // readOutputMask and readContentTargetInstances pass on.
    void load(InStream &stream);
    // The current form; the mask is written for this target's size.
    void save(OutStream &stream) const;

    // The name the editors show for a content-target index: "Primary",
    // "Secondary", "Target 3" to "Target 8" for 0 to 7, "All Content Targets"
    // for 255 (translation context "Content Target name"); empty otherwise.
    static QString displayName(quint8 index);

    friend bool operator==(const ContentTarget &, const ContentTarget &) = default;
};

// Content-target index to content target.
using ContentTargets = std::map<quint8, ContentTarget>;

// The most entries a stored content-target map may hold: one per 8-bit
// index. A larger count can only repeat indexes and marks the stream damaged.
inline constexpr quint32 kMaxStoredContentTargets = 256;

// Reads a composition's map of content targets into `targets`, replacing its
// content. An index met twice is read over the earlier entry: fields the
// stream's version lacks keep the earlier entry's values. Fails with
// std::runtime_error on a wrong tag, a count above kMaxStoredContentTargets,
// a damaged mask or short input.
LX_ENGINE_EXPORT void readContentTargets(InStream &stream, ContentTargets &targets);
LX_ENGINE_EXPORT void writeContentTargets(OutStream &stream, const ContentTargets &targets);

// The fields of `target` in the current form, inside the element 253 that
// the caller opens (the same as ContentTarget::save).
LX_ENGINE_EXPORT void writeContentTarget(OutStream &stream, const ContentTarget &target);
