#pragma once

// A 2-D plan on which fixtures are placed (array 23): its number and name,
// its plan settings and the space (array 45) that stands for the area it
// shows. A video controller names the layout its compositions map onto.
//
// Stored form: element "UserObjectId" (441) with the number and name, element
// "LayoutProperties" (169) with the plan settings, int32 space number.
// Streams older than 300 hold the number and name bare (line feeds in the
// name become spaces) and no space (-1).
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/LayoutProperties.h"
#include "zephon_core/archive/ObjectBase.h"

#include <memory>

class LX_ENGINE_EXPORT Layout : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 131;
    static constexpr Archive::ArrayId kArrayId = 23;
    // The largest side of a plan layout and of a video controller's canvas
    // layout, in layout units; growing a layout to fit its content stops at
    // kMaxPlanDimension.
    static constexpr int kMaxPlanDimension = 81920;
    static constexpr int kMaxCanvasDimension = 16384;

    const UserObjectId &identity() const { return m_identity; }
    void setIdentity(const UserObjectId &identity) { m_identity = identity; }
    const LayoutProperties &properties() const { return m_properties; }
    void setProperties(const LayoutProperties &properties) { m_properties = properties; }
    // Replaces the grid spacing, x and y together.
    void setGridSpacing(const QPoint &spacing) { m_properties.setGridSpacing(spacing); }
    // Number of the space (array 45) this layout stands for; -1 none.
    qint32 space() const { return m_space; }
    void setSpace(qint32 space) { m_space = space; }

    // Reads the form of the stream's version; throws std::runtime_error on
    // short or damaged input or a wrong element tag.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    LayoutProperties m_properties;
    qint32 m_space = -1;
};
