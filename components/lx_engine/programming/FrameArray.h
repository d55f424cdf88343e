#pragma once

// A frame array (array 9): the identifiers of the frame files that the build
// renders for one build source (a pixel matrix, array 8, or a DMX recording,
// array 55). Slot 0 identifies the frame array itself and changes whenever
// its frames become stale; slot i + 1 identifies the file of frame i
// (i = 0 to 39), which the project packaging reads per controller number.
// The build writes the files into the working folder's "framearrays"
// folder: "{uuid}.fa" named by slot 0 and "{uuid}.ffa" named by a frame slot.
//
// Stored form: element "array" (34) with a quint32 count (41) and the 41
// QUuid values; int32 source array; int32 source object. Streams below 112
// and from 120 to 124 hold a discarded map instead (no source, a new slot
// 0); streams 112 to 119 and 125 to 149 hold slot 0 alone (source array 8);
// streams 150 to 523 the 41 ids without the source array (8); streams 33 to
// 149 begin with a discarded int32.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <array>
#include <memory>

class LX_ENGINE_EXPORT FrameArray : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 167;
    static constexpr Archive::ArrayId kArrayId = 9;
    // Frame slots; the packaging uses one per controller object number
    // (array 19 holds 40).
    static constexpr int kFrameSlots = 40;
    static constexpr int kControllerSlots = kFrameSlots;
    static constexpr int kUuidCount = kFrameSlots + 1;
    // The build-source arrays.
    static constexpr qint32 kPixelMatrixSource = 8;
    static constexpr qint32 kDmxRecordingSource = 55;
    static constexpr qint32 kNoSource = -1;

    // Slot 0 a new random uuid, the frame slots null, no source.
    FrameArray();
    // A frame array for the build source (array, object).
    FrameArray(qint32 sourceArray, qint32 sourceObject);

    // Slot 0: the frame array's own identifier.
    const QUuid &uuid() const { return m_uuids[0]; }
    void setUuid(const QUuid &uuid) { m_uuids[0] = uuid; }
    // Gives slot 0 a new random uuid: the frames are stale.
    void renewUuid() { m_uuids[0] = QUuid::createUuid(); }

    // The id of frame `frame` (slot frame + 1); null for a frame outside 0 to
    // kFrameSlots - 1.
    QUuid frameId(uint frame) const;
    // Slot frame + 1 := a new random uuid, or the null uuid. Precondition:
    // frame < kFrameSlots; fatal otherwise.
    void renewFrameId(uint frame);
    void clearFrameId(uint frame);

    // The frame slot of controller `controllerNumber`; a null UUID for a
    // number outside 0 to kControllerSlots - 1.
    QUuid controllerUuid(int controllerNumber) const;
    // Precondition: 0 <= controllerNumber < kControllerSlots.
    void setControllerUuid(int controllerNumber, const QUuid &uuid);

    // Array id of the build source (kPixelMatrixSource, kDmxRecordingSource
    // or kNoSource) and its object number (-1 none).
    qint32 sourceArray() const { return m_sourceArray; }
    qint32 sourceObject() const { return m_sourceObject; }
    void setSource(qint32 sourceArray, qint32 sourceObject);

    // "{uuid}.fa" and "{uuid}.ffa": names inside the frame folder.
    QString frameFileName() const;
    QString controllerFrameFileName(int controllerNumber) const;
    // The working folder's sub-folder that holds the frame files.
    static QString frameFolderName();

    using UuidTable = std::array<QUuid, kUuidCount>;

    // Reads the "array" (34) form of the id table: a uint32 count c and c
    // QUuid values, the i-th replacing slot i; slots c to kUuidCount - 1
    // keep the values they had. Throws std::runtime_error "FrameArray UUID
    // count out of range" for a count above kUuidCount (before reading any
    // id), and the stream's errors on short or damaged input.
    static void readUuidTable(InStream &stream, UuidTable &table);

    // Reads the form of the stream's version. Throws as readUuidTable does.
    // The id table of a stream from version 150 on is read over the ids this
    // frame array holds (for one just made: a new slot 0, null frame slots);
    // older forms start from null frame slots.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy of all 41 ids and the source, with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UuidTable m_uuids{};
    qint32 m_sourceArray = kNoSource;
    qint32 m_sourceObject = -1;
};
