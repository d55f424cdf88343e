#include "zephon_core/util/Image.h"

#include "os/DebugOutput.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr qint64 kIntMax = std::numeric_limits<qint32>::max();
constexpr qint32 kMaxHeight = 268'435'455; // 2^28 - 1
constexpr qint64 kMaxRowBits = 2'147'483'615; // 2^31 - 33: room for the padding below

// Rows padded to 32 bits. `width` must have passed widthFits().
qint32 paddedStride(qint32 width, int bitsPerPixel)
{
    return qint32(((qint64(width) * bitsPerPixel + 31) / 8) & ~qint64(3));
}

bool widthFits(qint32 width, int bitsPerPixel)
{
    return width <= kIntMax / bitsPerPixel && qint64(width) * bitsPerPixel - 1 <= kMaxRowBits;
}

bool isPlanar(qint32 format)
{
    return format == Image::Yuv420 || format == Image::Yuv422 || format == Image::Yuv444;
}

void fillWords(uchar *row, qint32 width, quint32 word)
{
    for (qint32 x = 0; x < width; ++x)
        std::memcpy(row + qsizetype(x) * 4, &word, 4);
}

} // namespace

int Image::bitsPerPixel(int format)
{
    switch (format) {
    case Rgb32:
    case Argb32:
        return 32;
    case Grey8:
        return 8;
    default:
        return 0;
    }
}

Image::Image() : m_d(std::make_shared<Internals>()) {}

Image::Image(int width, int height, int format) : Image()
{
    const int bpp = bitsPerPixel(format);
    if (width <= 0 || height <= 0 || bpp == 0)
        return;
    if (height > kMaxHeight || !widthFits(width, bpp))
        return;
    const qint32 stride = paddedStride(width, bpp);
    if (height > kIntMax / stride)
        return;
    try {
        m_d->frames.resize(1);
        m_d->frames[0].pixels.resize(size_t(stride) * size_t(height)); // zero-filled
    } catch (const std::bad_alloc &) {
        debugPrintf("Image: cannot allocate %d x %d pixels of format %d\n", width, height,
                    format);
        m_d->frames.clear();
        return;
    }
    m_d->frames[0].stride = stride;
    m_d->width = width;
    m_d->height = height;
    m_d->format = format;
}

Image::Image(uchar *data, int width, int height, int format, int stride) : Image()
{
    const int bpp = bitsPerPixel(format);
    if (bpp == 0 || width <= 0 || height <= 0 || !data)
        return;
    if (height > kMaxHeight || !widthFits(width, bpp))
        return;
    if (stride <= 0)
        stride = paddedStride(width, bpp);
    const qint64 rowBytes = (qint64(width) * bpp + 7) / 8;
    if (stride < rowBytes || height > kIntMax / stride)
        return;
    Frame frame;
    frame.external = data;
    frame.stride = stride;
    m_d->frames.push_back(std::move(frame));
    m_d->width = width;
    m_d->height = height;
    m_d->format = format;
}

Image::Image(const QList<uchar *> &planes, int width, int height, const QList<int> &strides,
             int format)
    : Image()
{
    if (!isPlanar(format) || planes.isEmpty() || planes.size() != strides.size())
        return;
    if (width <= 0 || height <= 0)
        return;
    for (qsizetype i = 0; i < planes.size(); ++i) {
        if (!planes[i] || strides[i] <= 0)
            return;
    }
    for (qsizetype i = 0; i < planes.size(); ++i) {
        Frame frame;
        frame.external = planes[i];
        frame.stride = strides[i];
        m_d->frames.push_back(std::move(frame));
    }
    m_d->width = width;
    m_d->height = height;
    m_d->format = format;
}

bool Image::isNull() const
{
    return m_d->frames.empty() || m_d->width == 0 || m_d->height == 0 || m_d->format == 0;
}

uchar *Image::frameData(int index) const
{
    if (index < 0 || index >= frameCount())
        return nullptr;
    Frame &frame = m_d->frames[size_t(index)];
    return frame.external ? frame.external : frame.pixels.data();
}

int Image::frameStride(int index) const
{
    if (index < 0 || index >= frameCount())
        return 0;
    return m_d->frames[size_t(index)].stride;
}

int Image::frameByteCount(int index) const
{
    if (index < 0 || index >= frameCount() || bitsPerPixel(m_d->format) == 0)
        return 0;
    return m_d->height * m_d->frames[size_t(index)].stride;
}

void Image::fill(quint32 value)
{
    if (m_d->frames.empty() || m_d->width == 0 || m_d->height == 0)
        return;
    uchar *data = frameData(0);
    const qint32 stride = m_d->frames[0].stride;
    const qsizetype byteCount = qsizetype(stride) * m_d->height;
    switch (m_d->format) {
    case Rgb32:
    case Argb32: {
        const quint32 word = m_d->format == Rgb32 ? (value | 0xFF000000u) : value;
        if (word == 0) {
            std::memset(data, 0, size_t(byteCount));
            break;
        }
        // Row by row, so that wrapped rows with padding are filled correctly
        // and their padding is left alone.
        for (qint32 y = 0; y < m_d->height; ++y)
            fillWords(data + qsizetype(y) * stride, m_d->width, word);
        break;
    }
    case Grey8:
        std::memset(data, int(value & 0xFF), size_t(byteCount));
        break;
    default:
        break;
    }
}
