#pragma once

// The geometry that content targets and adjustments share: a rectangle of
// layout units, turned about a centre of its own, and the mask applied to
// what it outputs. ContentTarget (a value record inside a composition) and
// Adjustment (an archive object of a video controller) both derive from it,
// so editors and the output engine can place and mask either through this
// part alone.
//
// Invariant kept by the owners: the mask image has exactly `size` (see
// OutputMask.h); its dimensions are never stored on their own, so the owner
// hands its size to the mask reader and writer.
//
// Each owner stores these fields in its own order (see ContentTarget.h and
// Adjustment.h); the conversions of older streams are shared here.
//
// Thread: a plain value; that of its owner. Copies share the mask image.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/OutputMask.h"

#include <QtCore/QPointF>
#include <QtCore/QSize>

struct LX_ENGINE_EXPORT XevTargetBase
{
    // From this version on the owners store an output mask.
    static constexpr quint16 kOutputMaskVersion = 174;
    // From this version on the rotation centre is stored as an offset from
    // the rectangle's middle; older streams kept a pixel coordinate.
    static constexpr quint16 kCentreOffsetVersion = 175;

    // Width and height in layout units; invalid (-1, -1) until set.
    QSize size;
    // Degrees in 16.16 fixed point (65536 is one degree); the editors keep it
    // within [0, 360) degrees.
    qint32 rotation = 0;
    // Pivot as an offset in layout units from the rectangle's middle: the
    // pivot in the rectangle's own coordinates is (width / 2 + x, height / 2
    // + y), so (0, 0) turns it about its middle.
    QPointF rotationCentre;
    OutputMask outputMask;

    // For streams older than kCentreOffsetVersion: turns the stored centre,
    // a pixel coordinate measured from the first pixel (pixel centres at
    // whole numbers), into the offset from the middle, x + 0.5 - width / 2
    // and likewise y, with `size` as already read. An invalid size (-1, -1)
    // therefore adds 1.0 to both coordinates, as older versions did.
    void convertPixelRotationCentre();

    friend bool operator==(const XevTargetBase &, const XevTargetBase &) = default;
};
