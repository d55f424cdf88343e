#pragma once

// Where a pixel matrix's sampler is placed: a rectangle given by its
// position and size, turned by an angle. A value record (code 448) that the
// sampler stores as an optional tagged element.
//
// Stored form: element 448 around {position QPointF, size QSizeF, angle
// double}.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QPointF>
#include <QtCore/QSizeF>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT FixtureSamplerGeometry
{
    static constexpr int kRecordTag = 448;

    QPointF position;
    QSizeF size;       // the null size (-1, -1) until set
    double angle = 0;  // the stored number, kept as given

    // The fields inside the element; the owner brackets them with element 448.
    void save(OutStream &stream) const;
    void load(InStream &stream);

    friend bool operator==(const FixtureSamplerGeometry &, const FixtureSamplerGeometry &) = default;
};
