#pragma once

// A space (array 45): a named area of the site. It has a polygon outline on
// the plan, a place in the tree of spaces (its location names the parent
// space, -1 at the top level, and an anchor point), a colour and,
// optionally, a pixel matrix of its own. The one-byte flag is kept and
// stored; nothing here interprets it.
//
// Stored form (all versions): element "UserObjectId" (441); uint32 ARGB
// colour; element "SpaceLocation" (445); element "vector" (6) of QPointF
// outline points; uint8 flag; int32 pixel matrix number. Streams older than
// kFlagClearedVersion clear the flag of space 0.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/SpaceLocation.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QPointF>

#include <memory>
#include <vector>

class LX_ENGINE_EXPORT Space : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 442;
    static constexpr Archive::ArrayId kArrayId = 45;
    // Streams older than this clear the flag of space 0 on reading.
    static constexpr quint16 kFlagClearedVersion = 552;

    const UserObjectId &identity() const { return m_identity; }
    void setIdentity(const UserObjectId &identity) { m_identity = identity; }
    quint32 number() const { return m_identity.number(); }
    void setNumber(quint32 number) { m_identity.setNumber(number); }
    const QString &name() const { return m_identity.name(); }
    // Line feeds become spaces.
    void setName(const QString &name) { m_identity.setName(name); }
    // ARGB; 0 means no colour.
    quint32 colour() const { return m_colour; }
    void setColour(quint32 colour) { m_colour = colour; }
    // The parent space (-1 top level) and the anchor point on the plan.
    const SpaceLocation &location() const { return m_location; }
    void setLocation(const SpaceLocation &location) { m_location = location; }
    qint32 parentSpace() const { return m_location.spaceId(); }
    // The polygon on the plan, in plan units; any number of points.
    const std::vector<QPointF> &outline() const { return m_outline; }
    void setOutline(const std::vector<QPointF> &outline) { m_outline = outline; }
    quint8 flag() const { return m_flag; }
    void setFlag(quint8 flag) { m_flag = flag; }
    // Number of the space's own pixel matrix (array 8), -1 none.
    qint32 pixelMatrix() const { return m_pixelMatrix; }
    void setPixelMatrix(qint32 number) { m_pixelMatrix = number; }

    // Replaces every field; the object number being read comes from
    // load-context value 0 (without it no space counts as space 0). Stream
    // errors pass on and leave the space unchanged.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    quint32 m_colour = 0;
    SpaceLocation m_location;
    std::vector<QPointF> m_outline;
    quint8 m_flag = 0;
    qint32 m_pixelMatrix = -1;
};
