#pragma once

// A frame array (array 9): the compiled frames of a matrix effect. The build
// writes them into the working folder's "framearrays" folder: one frame file
// named by the array's own UUID with the extension ".fa", and one per
// controller named by that controller's UUID slot with the extension ".ffa".
//
// Stand-in: holds the 41 UUIDs (its own, then one slot per controller number
// 0 to 39) only; the programming model completes it. Its stored form (the
// UUIDs in an array element) is provisional until then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <array>

class LX_ENGINE_EXPORT FrameArray : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 167;
    static constexpr Archive::ArrayId kArrayId = 9;
    // One slot per controller object number (array 19 holds 40).
    static constexpr int kControllerSlots = 40;
    static constexpr int kUuidCount = kControllerSlots + 1;

    const QUuid &uuid() const { return m_uuids[0]; }
    void setUuid(const QUuid &uuid) { m_uuids[0] = uuid; }
    // The frame-file UUID of controller `controllerNumber`; a null UUID for a
    // number outside 0 to kControllerSlots - 1.
    QUuid controllerUuid(int controllerNumber) const;
    // Precondition: 0 <= controllerNumber < kControllerSlots.
    void setControllerUuid(int controllerNumber, const QUuid &uuid);

    // "{uuid}.fa" and "{uuid}.ffa": names inside the frame folder.
    QString frameFileName() const;
    QString controllerFrameFileName(int controllerNumber) const;
    // The working folder's sub-folder that holds the frame files.
    static QString frameFolderName();

    // Throws std::runtime_error "FrameArray UUID count out of range" for more
    // than kUuidCount stored UUIDs; slots not stored keep their value.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::array<QUuid, kUuidCount> m_uuids{};
};
