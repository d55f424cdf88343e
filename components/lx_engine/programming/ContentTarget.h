#pragma once

// A content target of a composition (value code 253): a rectangle of pixels
// that a video controller lays its content onto (its geometry and output
// mask are the XevTargetBase part it shares with adjustments), the
// processing of what it outputs (wrapping, blur, a multiplier) and its
// placements on the layout (instances). A composition keeps its targets in a
// map by target number (ContentTargets); the output engine and the editors
// give meaning to blur and multiplier, the record only carries them.
//
// Content-target id (ContentTargetId): timelines, triggers and editors
// address one instance of one target in a byte, target number << 4 |
// instance number, with instance number 15 (kWholeTarget) meaning the target
// itself. So target numbers stay below 16 (the editors make 0 to 7) and a
// target holds at most kMaxInstances instances, numbered 0 to 7. 255 stands
// for "no such instance" in the id operations and for every target in
// selections; it is never a key.
//
// Stored form, element 253 (block form), fields in stream order:
//   QSize size; qint32 rotation; QPointF rotationCentre;
//   bool wrapHorizontally, bool wrapVertically (version 120 on);
//   quint32 blurRadius (176 on); quint8 multiplier (300 on);
//   the output mask element 402 for this size (174 on);
//   the instance map (ContentTargetInstance.h).
// Conversions of older streams: below version 150 the stored rotation is in
// whole turns and is multiplied by 360 (32-bit, wrapping); below 175 the
// centre was a pixel coordinate (XevTargetBase::convertPixelRotationCentre).
// A field an older stream lacks keeps the value the record held before the
// load.
// The content-target map: element 8 "map" (block form), quint32 count, then
// per entry in ascending number order the quint8 number and element 253.
//
// Thread: a plain value; that of its owner. Copies share the mask image.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/ContentTargetInstance.h"
#include "components/lx_engine/programming/OutputMask.h"
#include "components/lx_engine/programming/XevTargetBase.h"

#include <QtCore/QPointF>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <map>

class InStream;
class OutStream;

// The id of one instance of one content target; see above.
using ContentTargetId = quint8;
// "No such instance" in the id operations.
inline constexpr ContentTargetId kNoContentTargetId = 255;

// target << 4 | instance; kNoContentTargetId when either does not fit in
// four bits.
constexpr ContentTargetId contentTargetId(quint8 target, quint8 instance)
{
    return target > 15 || instance > 15 ? kNoContentTargetId : ContentTargetId((target << 4) | instance);
}
constexpr quint8 contentTargetNumberOf(ContentTargetId id)
{
    return quint8(id >> 4);
}
constexpr quint8 contentTargetInstanceOf(ContentTargetId id)
{
    return quint8(id & 0x0F);
}

struct LX_ENGINE_EXPORT ContentTarget : XevTargetBase
{
    static constexpr int kRecordTag = 253;

    // Version gates of the stored form (the mask and centre gates are
    // XevTargetBase's).
    static constexpr quint16 kWrapVersion = 120;
    static constexpr quint16 kRotationDegreesVersion = 150;
    static constexpr quint16 kBlurVersion = 176;
    static constexpr quint16 kMultiplierVersion = 300;

    // The number that addresses every target; never a key.
    static constexpr quint8 kAllContentTargets = 255;
    // The instance number that addresses the target as a whole.
    static constexpr quint8 kWholeTarget = 15;
    // Instances are numbered 0 to kMaxInstances - 1.
    static constexpr quint8 kMaxInstances = 8;

    bool wrapHorizontally = false;
    bool wrapVertically = false;
    quint32 blurRadius = 0;
    quint8 multiplier = 1;
    ContentTargetInstances instances;

    // The instance numbered `number`; null when there is none. The pointer
    // stays valid until that instance is removed.
    const ContentTargetInstance *instance(quint8 number) const;
    ContentTargetInstance *instance(quint8 number);
    bool hasInstance(quint8 number) const { return instances.count(number) != 0; }
    // Adds a default instance under the lowest free number 0 to 7 and
    // returns that number; -1, changing nothing, when all eight are taken.
    int addInstance();
    // Inserts `instance` under `number`; false, changing nothing, when the
    // number is taken or is not one of 0 to 7.
    bool insertInstance(quint8 number, const ContentTargetInstance &instance);
    // The number of instances removed (0 or 1).
    int removeInstance(quint8 number);
    // The lowest or highest instance number; -1 when there is none.
    int firstInstance() const;
    int lastInstance() const;
    // The lowest instance number above `number`; -1 when there is none.
    int nextInstance(quint8 number) const;

    // The fields inside element 253, converting older streams. The instance
    // map is always emptied and read anew. The stream's errors and those of
    // readOutputMask and readContentTargetInstances pass on.
    void load(InStream &stream);
    // The current form; the mask is written for this target's size.
    void save(OutStream &stream) const;

    // The name the editors show for a target number: "Primary",
    // "Secondary", "Target 3" to "Target 8" for 0 to 7, "All Content Targets"
    // for 255 (translation context "Content Target name"); empty otherwise.
    static QString displayName(quint8 index);

    friend bool operator==(const ContentTarget &, const ContentTarget &) = default;
};

// Target number to content target.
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
