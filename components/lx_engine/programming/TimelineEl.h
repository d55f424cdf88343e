#pragma once

// What one timeline element or look fragment plays, apart from its times:
// the targets it plays on, a few placement values, the composition it plays
// through and its preset with the preset's parameters (value code 193).
//
// Also here: the element categories of the preset types, the table of which
// preset types may be placed on which timeline row type, what a content needs
// before it plays (pre-built frames, their source), and the stand-alone
// byte-array form of a content that the timeline editor reads back.
//
// Stored form (inside the element kRecordTag that the owner opens):
//   "set" (9): int32 count, per target "FixOrGroupKey" (127) holding an int64
//   int32 value1, value2, value3, value4, value5, reference
//   int32 preset type, int16 preset auxiliary number, the preset's record
// load() reads every version back to the oldest (see TimelineEl.cpp for the
// gates); save() writes the form above.
//
// Thread: a plain value; that of its owner. The row-type table is filled at
// start-up (registerPresetRowType, GUI thread) and only read afterwards. The
// target lookups read the committed objects of the database they are given.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "components/lx_engine/programming/PresetVariant.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QByteArray>

#include <set>
#include <utility>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT TimelineEl
{
    static constexpr int kRecordTag = 193;

    // Target kinds (the low byte of a key) that the content's queries act on.
    static constexpr quint8 kGroupTarget = 3;
    static constexpr quint8 kPixelMatrixTarget = 4;
    static constexpr quint8 kControllerTarget = 10;
    // A content target of a composition, its instance in byte 3.
    static constexpr quint8 kContentTargetTarget = 13;
    static constexpr quint8 kAudioOutputTarget = 19;
    static constexpr quint8 kSpaceTarget = 22;

    // Element categories (timelineElementCategory).
    enum Category : int {
        kOneDimensionalEffect = 0,
        kTwoDimensionalEffect = 1,
        kScene = 2,
        kMedia = 3,
        kDaliCommand = 4,
        kCustomPreset = 5,
        kNoCategory = 6,
    };

    // Archive arrays named by buildSource().
    static constexpr Archive::ArrayId kPixelMatrixArray = 8;
    static constexpr Archive::ArrayId kRecordingArray = 55;

    // The targets, ordered by the key's 64-bit value.
    std::set<FixOrGroupKey> linkedRows;
    qint32 value1 = 0;
    qint32 value2 = 0;
    // Two-dimensional presets (200-219) use it as two int16 halves: the low
    // half the angle (degrees, 0-359), the high half the auxiliary angle.
    qint32 value3 = 0;
    qint32 value4 = 1;
    qint32 value5 = 1;
    // The object number of the composition (array 36) the element plays
    // through; -1 for none.
    qint32 reference = -1;
    // The preset with its auxiliary number (stored with its type; set back
    // to -1 whenever the preset type changes).
    PresetVariant preset;

    // ---- Value operations ---------------------------------------------------

    // Same targets, values, reference and an equal preset (PresetVariant::
    // equals); contents without a preset (type -1) are never equal. The
    // auxiliary number does not take part.
    bool equals(const TimelineEl &other) const;

    // Makes `type` the preset type: the same type keeps the record, another
    // one makes that type's defaults and clears the auxiliary number. An
    // unknown type throws std::runtime_error (PresetVariant::setType).
    void setPresetType(qint32 type);

    // This content becomes the common view of itself and `other` (a
    // multi-selection): another preset type resets the preset to -1 and
    // changes nothing else; otherwise the targets are joined, values that
    // differ become -1 (value3 half by half for two-dimensional types) and
    // the presets are merged (PresetVariant::mergeForSelection).
    void mergeForSelection(const TimelineEl &other);
    // Copies into this content every value of `edit` that is not -1, and the
    // edit's preset fields that are set (PresetVariant::applyPartial); nothing
    // when the edit has a preset type other than -1 and this content's.
    // Targets are not touched.
    void applyPartial(const TimelineEl &edit);

    // Whether the two contents differ in something that changes pre-built
    // frames (PresetVariant::differsForBuild); false for contents of
    // different preset types.
    bool differsForBuild(const TimelineEl &other) const;

    // ---- Stored forms ------------------------------------------------------

    // Reads the stored form of the stream's version over this content (which
    // should be a default content). Stream errors pass on; counts are bounded.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    // The stored form in the binary stream encoding (element tags as int16,
    // nothing for element ends), written at the current format version, with
    // no header.
    QByteArray toByteArray() const;
    // Reads toByteArray()'s form as the newest version. Throws the stream's
    // std::runtime_error for damaged or short data (nothing half-read is
    // answered).
    static TimelineEl fromByteArray(const QByteArray &bytes);

    // ---- What the content needs ---------------------------------------------

    // Whether the content plays from frames the build queue makes
    // beforehand. A content without targets needs none, except a Recording.
    bool needsBuild() const;
    // (archive array, object number) of what the frames are built from;
    // (-1, -1) for none (and for a content without targets, except a
    // Recording).
    std::pair<qint32, qint32> buildSource(Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;
    // The pixel matrix behind the content's only target: a pixel matrix
    // itself, a group bound to a space, or a space; -1 otherwise (several or
    // no targets, another kind, a missing group or space).
    qint32 singlePixelMatrixTarget(Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;
    // Walks the targets in order: true at a content target (kind 13); at a
    // controller (kind 10) the answer is whether it exists and is a video
    // controller (type 4 or 5). False when neither kind occurs.
    bool hasControllerTarget(Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;
    // The recording object number of a Recording preset; -1 for other types.
    qint32 recordingNumber() const;

    // ---- Preset types ------------------------------------------------------

    // The element category of a preset type (any number; -1 gives
    // kNoCategory).
    static int timelineElementCategory(quint32 presetType);
    // True for 200-219 (Media included).
    static bool isTwoDimensionalPreset(qint32 presetType);

    // Allows `presetType` on rows of `rowType`. The table starts with the
    // program's pairs; further registrations belong at start-up. Types and
    // row types outside 0-65535 are ignored (they would size the sets).
    static void registerPresetRowType(qint32 presetType, qint32 rowType);
    // False for a row type never registered or a preset type beyond its set.
    static bool isPresetAllowedOnRow(qint32 presetType, qint32 rowType);
    // Bit n set: the preset type is allowed on row type n; empty when none.
    static BitVector rowTypesOfPreset(qint32 presetType);
};

// Identity of every field (two contents without a preset are identical when
// their other fields are): what copies and round trips keep.
LX_ENGINE_EXPORT bool operator==(const TimelineEl &a, const TimelineEl &b);
