#pragma once

// A brush textured with a grey checkerboard, drawn behind colours that may be
// transparent (colour swatches and pickers). Thread: GUI.
//
// The texture is one pixmap of 2 × 2 squares: light at the top-left and the
// bottom-right, dark elsewhere. Brushes of one (dark, light, size) share one
// pixmap through a process-wide cache that counts its users and drops the
// pixmap with its last brush. A CheckerboardBrush passed on as a plain QBrush
// keeps its own copy of the texture.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>

class ZEPHON_CORE_EXPORT CheckerboardBrush : public QBrush
{
public:
    // `squareSize` in pixels; sizes below 1 are taken as 1. Dark grey 128,
    // light grey 192, both opaque.
    explicit CheckerboardBrush(int squareSize);
    CheckerboardBrush(const CheckerboardBrush &other);
    CheckerboardBrush &operator=(const CheckerboardBrush &other);
    ~CheckerboardBrush();

    QColor darkColour() const { return m_dark; }
    QColor lightColour() const { return m_light; }
    int squareSize() const { return m_squareSize; }

    // The number of brushes using the cached texture of (dark, light,
    // squareSize); 0 when none is cached. For tests and diagnostics.
    static int textureUseCount(const QColor &dark, const QColor &light, int squareSize);

private:
    void acquireTexture();
    void releaseTexture();

    QColor m_dark;
    QColor m_light;
    int m_squareSize;
};
