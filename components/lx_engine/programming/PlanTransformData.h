#pragma once

// The last view of one plan: zoom in percent, centre, and whether a centre was
// stored (false until the plan view first stores one; a view without a valid
// centre centres the plan itself).
//
// Stored form (inside element kRecordTag): uint32 zoom, QPointF centre (two
// 64-bit floats), bool valid. Streams older than 32 carry no bool; their
// entries load as valid.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QPointF>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT PlanTransformData
{
public:
    static constexpr int kRecordTag = 165;
    // First stream version that stores the valid flag.
    static constexpr quint16 kValidFlagVersion = 32;

    PlanTransformData() = default;
    PlanTransformData(quint32 zoom, const QPointF &centre, bool valid)
        : m_zoom(zoom), m_centre(centre), m_isValid(valid)
    {
    }

    quint32 zoom() const { return m_zoom; }
    void setZoom(quint32 zoom) { m_zoom = zoom; }
    const QPointF &centre() const { return m_centre; }
    void setCentre(const QPointF &centre) { m_centre = centre; }
    bool isValid() const { return m_isValid; }
    void setValid(bool valid) { m_isValid = valid; }

    // The fields inside the owner's element.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const PlanTransformData &, const PlanTransformData &) = default;

private:
    quint32 m_zoom = 100;
    QPointF m_centre;
    bool m_isValid = false;
};
