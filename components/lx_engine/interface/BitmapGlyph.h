#pragma once

// One glyph of a bitmap font's glyph table (value code 335, registered under
// the name "BitmapFont"): its metrics in pixels, a mask of width x height
// bits in row-major order (rows top to bottom, each left to right) set where
// the pixel is not transparent, and the alpha value (1 to 255) of each set
// pixel in mask order.
//
// Stored form (element 335): qint32 width; qint32 left bearing; qint32 right
// bearing; qint32 advance; vector (6) of quint8 pixels; bit vector mask.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/qglobal.h>

#include <vector>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT BitmapGlyph
{
    static constexpr int kRecordTag = 335;

    qint32 width = 0; // pixel columns
    qint32 leftBearing = 0;
    qint32 rightBearing = 0;
    qint32 advance = 0;
    BitVector mask;
    std::vector<quint8> pixels;

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const BitmapGlyph &, const BitmapGlyph &) = default;
};
