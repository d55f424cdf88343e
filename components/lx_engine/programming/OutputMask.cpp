#include "components/lx_engine/programming/OutputMask.h"

#include "os/DebugOutput.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QByteArray>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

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

} // namespace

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
    stream >> mask.kind >> mask.inverted;
    if (mask.kind > OutputMask::kImage)
        throw std::runtime_error(
            QStringLiteral("Unknown output mask kind %1; the stream is damaged").arg(mask.kind).toStdString());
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
    const quint8 kind = mask.kind > OutputMask::kImage ? quint8(OutputMask::kNone) : mask.kind;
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
