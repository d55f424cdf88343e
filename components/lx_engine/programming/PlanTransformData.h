#pragma once

// The last view of one plan: zoom in percent, centre, and whether a centre was
// stored.
//
// Placeholder: constructs with its factory defaults; the project-settings and
// view-state model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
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

    quint32 zoom() const { return m_zoom; }
    const QPointF &centre() const { return m_centre; }
    bool isValid() const { return m_isValid; }

    // The fields inside the owner's element; both refuse until the record
    // is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const PlanTransformData &, const PlanTransformData &) = default;

private:
    quint32 m_zoom = 100;
    QPointF m_centre;
    bool m_isValid = false;
};
