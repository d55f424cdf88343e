#include "components/lx_engine/programming/OutputMask.h"

#include "os/DebugOutput.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QByteArray>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{OutputMask::kRecordTag, "OutputMask"};

// The largest 8-bit grey image that Image allocates: rows of at most
// 268435452 pixels (its padded row must stay below 2^31 bits), at most
// 2^28 - 1 rows, and at most INT_MAX bytes in all. A size beyond them makes an
// empty image, so it stores no pixels.
constexpr qint64 kMaxWidth = 268'435'452;
constexpr qint64 kMaxHeight = 268'435'455;
constexpr qint64 kMaxBytes = std::numeric_limits<qint32>::max();

// Pixel bytes are read in steps of this, so that a damaged size can only make
// the buffer as large as the bytes that are really there.
constexpr quint32 kReadStep = 64u * 1024u;

bool hasPixels(quint8 kind)
{
    return kind == OutputMask::kShape || kind == OutputMask::kImage;
}

bool samePixels(const Image &a, const Image &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.format() != b.format() || a.width() != b.width() || a.height() != b.height())
        return false;
    const int bytes = a.frameByteCount(0);
    return bytes == b.frameByteCount(0) && std::memcmp(a.frameData(0), b.frameData(0), size_t(bytes)) == 0;
}

QByteArray readPixelBytes(InStream &stream, qint64 count)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min<qint64>(count, kReadStep)));
    while (bytes.size() < count) {
        const quint32 step = quint32(std::min<qint64>(count - bytes.size(), kReadStep));
        const qsizetype at = bytes.size();
        bytes.resize(at + step);
        const quint32 got = stream.readRaw(bytes.data() + at, step);
        if (got != step)
            throw std::runtime_error(QStringLiteral("Output mask pixels cut short: %1 of %2 bytes; the stream is damaged")
                                         .arg(at + got)
                                         .arg(count)
                                         .toStdString());
    }
    return bytes;
}

// Which side of a value an even box window takes its extra sample from.
// The two blur passes take opposite sides, so that together they do not
// shift the mask by a pixel.
enum class ExtraSample { kAfter, kBefore };

// One pass of a box filter of `samples` values over `count` values starting
// at `data`, `step` bytes apart: each value becomes the rounded mean of the
// window around it (an even window has its extra sample on the `extra` side),
// the edge values standing in beyond either end. A running sum keeps the
// cost independent of the window's length. `scratch` holds the line's old
// values meanwhile.
void boxFilterLine(uchar *data, int count, qsizetype step, int samples, ExtraSample extra,
                   std::vector<uchar> &scratch)
{
    scratch.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        scratch[size_t(i)] = data[i * step];
    const int before = extra == ExtraSample::kAfter ? (samples - 1) / 2 : samples / 2;
    const int after = samples - 1 - before;
    const auto at = [&](int i) { return int(scratch[size_t(std::clamp(i, 0, count - 1))]); };
    int sum = 0;
    for (int i = -before; i <= after; ++i)
        sum += at(i);
    for (int i = 0; i < count; ++i) {
        data[i * step] = uchar((sum + samples / 2) / samples);
        sum += at(i + after + 1) - at(i - before);
    }
}

// Blurs the grey image in place: rows first, then columns.
void boxFilter(QImage &image, int samples, ExtraSample extra)
{
    std::vector<uchar> scratch;
    const qsizetype stride = image.bytesPerLine();
    uchar *bits = image.bits();
    for (int y = 0; y < image.height(); ++y)
        boxFilterLine(bits + y * stride, image.width(), 1, samples, extra, scratch);
    for (int x = 0; x < image.width(); ++x)
        boxFilterLine(bits + x, image.height(), stride, samples, extra, scratch);
}

// Copies the rows of a grey picture of the mask's size into the mask image;
// the row padding keeps its bytes.
void copyRows(const QImage &picture, Image &image)
{
    const size_t rowBytes = size_t(image.width());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.frameData(0) + qsizetype(y) * image.frameStride(0), picture.constScanLine(y), rowBytes);
}

} // namespace

void OutputMask::setShape(const QSize &ownerSize, quint8 newRoundness, quint8 newFeathering)
{
    kind = kShape;
    roundness = newRoundness;
    feathering = newFeathering;
    imagePath.clear();
    imageId = QUuid();
    image = Image(ownerSize.width(), ownerSize.height(), Image::Grey8);
    if (image.isNull())
        return;
    if (roundness == 0 && feathering == 0) {
        image.fill(255);
        return;
    }

    const int width = image.width();
    const int height = image.height();
    QImage picture(width, height, QImage::Format_Grayscale8);
    if (picture.isNull()) {
        // Qt refused the allocation that Image made: leave the mask open
        // rather than black, and say so.
        debugPrintf("OutputMask::setShape: no picture of %d x %d pixels; the mask is left open\n", width, height);
        image.fill(255);
        return;
    }
    picture.fill(0);
    const int inset = (feathering + 1) / 2;
    const int insetX = std::min(inset, (width - 1) / 2);
    const int insetY = std::min(inset, (height - 1) / 2);
    const QRectF rect(insetX, insetY, width - 2 * insetX, height - 2 * insetY);
    {
        QPainter painter(&picture);
        if (roundness == 0) {
            painter.fillRect(rect, Qt::white);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.drawRoundedRect(rect, roundness, roundness, Qt::RelativeSize);
        }
    }
    if (feathering != 0) {
        boxFilter(picture, feathering + 1, ExtraSample::kAfter);
        boxFilter(picture, feathering + 1, ExtraSample::kBefore);
    }
    copyRows(picture, image);
}

void OutputMask::setImage(const QSize &ownerSize, const QString &path)
{
    kind = kImage;
    image = Image(ownerSize.width(), ownerSize.height(), Image::Grey8);
    if (image.isNull())
        return;
    const QImage source(path);
    QImage picture;
    if (!source.isNull())
        picture = source.scaled(ownerSize, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                      .convertToFormat(QImage::Format_Grayscale8);
    if (picture.isNull() || picture.size() != ownerSize || picture.bytesPerLine() != image.frameStride(0)) {
        image.fill(255);
        return;
    }
    copyRows(picture, image);
}

void OutputMask::clear()
{
    kind = kNone;
    roundness = 0;
    feathering = 0;
    imagePath.clear();
    imageId = QUuid();
    image = Image();
}

qint64 OutputMask::pixelByteCount(const QSize &size)
{
    const qint64 width = size.width();
    const qint64 height = size.height();
    if (width <= 0 || height <= 0 || width > kMaxWidth || height > kMaxHeight)
        return 0;
    const qint64 stride = (width * 8 + 31) / 32 * 4;
    return stride * height > kMaxBytes ? 0 : stride * height;
}

bool operator==(const OutputMask &a, const OutputMask &b)
{
    return a.kind == b.kind && a.inverted == b.inverted && a.roundness == b.roundness
           && a.feathering == b.feathering && a.imagePath == b.imagePath && a.imageId == b.imageId
           && samePixels(a.image, b.image);
}

void readOutputMask(InStream &stream, const QSize &ownerSize, OutputMask &mask)
{
    stream.beginElement(OutputMask::kRecordTag);
    // A kind of a newer program holds nothing more: it reads as its kind and
    // switch and is written back so.
    stream >> mask.kind >> mask.inverted;
    if (mask.kind == OutputMask::kShape)
        stream >> mask.roundness >> mask.feathering;
    if (mask.kind == OutputMask::kImage) {
        if (stream.version() >= OutputMask::kImageIdVersion)
            stream >> mask.imageId;
        stream >> mask.imagePath;
    }
    if (hasPixels(mask.kind)) {
        const qint64 count = OutputMask::pixelByteCount(ownerSize);
        const QByteArray pixels = readPixelBytes(stream, count);
        if (count == 0) {
            mask.image = Image(ownerSize.width(), ownerSize.height(), Image::Grey8);
        } else {
            Image image(ownerSize.width(), ownerSize.height(), Image::Grey8);
            if (image.frameByteCount(0) != count)
                throw std::runtime_error(QStringLiteral("Output mask image of %1 x %2 pixels could not be made")
                                             .arg(ownerSize.width())
                                             .arg(ownerSize.height())
                                             .toStdString());
            std::memcpy(image.frameData(0), pixels.constData(), size_t(count));
            mask.image = image;
        }
    }
    stream.endElement(OutputMask::kRecordTag);
}

void writeOutputMask(OutStream &stream, const OutputMask &mask, const QSize &ownerSize)
{
    const quint8 kind = mask.kind;
    stream.beginElement(OutputMask::kRecordTag, true);
    stream << kind << mask.inverted;
    if (kind == OutputMask::kShape)
        stream << mask.roundness << mask.feathering;
    if (kind == OutputMask::kImage)
        stream << mask.imageId << mask.imagePath;
    if (hasPixels(kind)) {
        const qint64 count = OutputMask::pixelByteCount(ownerSize);
        const Image &image = mask.image;
        const bool matchesOwner = image.format() == Image::Grey8 && image.width() == ownerSize.width()
                                  && image.height() == ownerSize.height() && image.frameByteCount(0) == count;
        if (count > 0) {
            QB_SOFT_ASSERT(matchesOwner);
            if (matchesOwner) {
                stream.writeRaw(image.frameData(0), quint32(count));
            } else {
                const QByteArray blank(qsizetype(std::min<qint64>(count, kReadStep)), '\0');
                for (qint64 done = 0; done < count; done += blank.size())
                    stream.writeRaw(blank.constData(), quint32(std::min<qint64>(count - done, blank.size())));
            }
        }
    }
    stream.endElement(OutputMask::kRecordTag);
}
