#pragma once

// The program's light-weight picture buffer: a shared handle to a size, a
// pixel format and one frame (packed formats) or one frame per plane (planar
// formats) of pixel rows. Copies share the same buffer (shallow copies); the
// handle's count is atomic, so images may be handed between threads, but the
// pixels are not locked: writers and readers of one buffer must not overlap.
//
// An image either owns its pixels (made by allocation; they live as long as
// any copy) or wraps pixels owned by someone else (a decoder frame), who must
// keep them alive while any copy is used. Refused arguments and allocation
// failures leave an empty image (isNull); nothing else is reported.
//
// Formats 4, 5 and 24 have the numbers and memory layouts of QImage's
// Format_RGB32, Format_ARGB32 and Format_Grayscale8.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QList>
#include <QtCore/qglobal.h>

#include <memory>
#include <vector>

class ZEPHON_CORE_EXPORT Image
{
public:
    enum Format : qint32 {
        Invalid = 0,
        Rgb32 = 4,   // 32-bit, top byte ignored (opaque)
        Argb32 = 5,  // 32-bit ARGB
        Grey8 = 24,  // 8-bit
        Yuv420 = 25, // planar, three planes given by the caller
        Yuv422 = 26,
        Yuv444 = 27,
    };

    struct Frame
    {
        std::vector<uchar> pixels;  // owned bytes; empty when `external` is set
        uchar *external = nullptr;  // bytes owned by someone else, used instead of `pixels`
        qint32 stride = 0;          // bytes from one row to the next
    };

    struct Internals
    {
        qint32 format = Invalid;
        qint32 width = 0;
        qint32 height = 0;
        std::vector<Frame> frames;
    };

    // An empty image.
    Image();
    // One zero-filled frame of a packed format (4, 5, 24), rows padded to 32
    // bits. Refused (empty image) for a non-positive size, another format, a
    // height above 2^28 - 1, or a size whose byte count does not fit in int.
    Image(int width, int height, int format);
    // Wraps packed pixels at `data` without copying. A `stride` of 0 or less
    // takes the allocation stride; a stride below the row's byte size, a null
    // pointer, another format or the limits of allocation are refused.
    Image(uchar *data, int width, int height, int format, int stride = 0);
    // Wraps planes of a planar format (25, 26, 27), one frame per pointer with
    // its stride. Refused for another format, lists of different lengths or
    // none, a non-positive size, a null plane or a non-positive stride.
    Image(const QList<uchar *> &planes, int width, int height, const QList<int> &strides,
          int format);

    // True unless the image has a frame and a non-zero width, height and format.
    bool isNull() const;
    int format() const { return m_d->format; }
    int width() const { return m_d->width; }
    int height() const { return m_d->height; }
    int frameCount() const { return int(m_d->frames.size()); }

    // The frame's outside pointer if set, else its own pixels; null beyond
    // the frames. Writable through any copy: the buffer is shared.
    uchar *frameData(int index) const;
    // 0 beyond the frames.
    int frameStride(int index) const;
    // height x stride for packed formats; 0 for planar formats, an empty image
    // or an index beyond the frames.
    int frameByteCount(int index) const;

    // Sets every pixel of a packed image: format 4 to `value` made opaque (top
    // byte 0xFF), format 5 to `value`, format 24 every byte to its low byte.
    // Planar and empty images are left unchanged.
    void fill(quint32 value);

    // Bits per pixel of a packed format; 0 for any other format.
    static int bitsPerPixel(int format);

private:
    std::shared_ptr<Internals> m_d;
};
