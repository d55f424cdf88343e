#pragma once

// The mask applied to what a content target or an adjustment outputs (value
// code 402): none, a shape (corner roundness and a soft edge) or an image
// file, optionally inverted, together with the rendered mask itself, one
// 8-bit grey value per pixel of the owner's size. Rendering the mask belongs
// to the editors and the output engine; this record only carries it.
//
// Invariant kept by the owners: for kinds 1 and 2, `image` is an 8-bit grey
// image (Image::Grey8) of exactly the owner's size. The stored form relies on
// it: the mask's dimensions are not stored, the reader takes them from the
// owner, so the writer and the reader are both given the owner's size.
//
// Stored form, element 402 (block form):
//   quint8 kind, bool inverted, then
//   kind 1: quint8 roundness, quint8 feathering;
//   kind 2: QUuid imageId (streams of version 178 on), QString imagePath;
//   kinds 1 and 2: the mask pixels as raw bytes, no count:
//   pixelByteCount(owner size) of them (rows padded to 4 bytes).
// Kind 0 stores nothing after `inverted`.
//
// Thread: a plain value; that of its owner. Copies share the image's pixels
// (Image is a shared handle); a changed mask gets a fresh image, so setShape
// and setImage never write into pixels that another copy (a committed object,
// an undo snapshot) still holds. Both paint with QPainter/QImage, which needs
// no GUI application and works on any thread.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/util/Image.h"

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QUuid>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT OutputMask
{
    static constexpr int kRecordTag = 402;
    // From this version on an image mask stores the id of its working-folder
    // copy before its path.
    static constexpr quint16 kImageIdVersion = 178;

    enum Kind : quint8 {
        kNone = 0,  // "None"
        kShape = 1, // "Shape"
        kImage = 2, // "Image"
    };

    quint8 kind = kNone;
    bool inverted = false;
    // Shape masks.
    quint8 roundness = 0;
    quint8 feathering = 0;
    // Image masks: the file the user chose, and the copy of it kept in the
    // project's working folder (null when the mask names the file only).
    QString imagePath;
    QUuid imageId;
    // The rendered mask; see the invariant above.
    Image image;

    // Back to no mask: kind None, no shape parameters, no image path or id,
    // and a fresh empty image (copies that shared the old image keep it).
    // `inverted` keeps its value.
    void clear();

    // Turns the mask into a shape mask (kind Shape) with `roundness` and
    // `feathering` and renders it for an owner of `ownerSize`; the image
    // path and id are cleared, `inverted` keeps its value. The image is a
    // fresh 8-bit grey image of that size: with roundness and feathering
    // both 0 every byte is 255; otherwise a white rectangle on black, inset
    // on each side by (feathering + 1) / 2 pixels (at most (width - 1) / 2
    // across and (height - 1) / 2 down, so it never vanishes), plain for
    // roundness 0, else antialiased with corners of `roundness` percent of
    // half its width and height (values above 100 act as 100). A non-zero
    // feathering then blurs it twice, each pass a box filter of
    // feathering + 1 samples along the rows and then along the columns;
    // samples beyond the image repeat its edge pixel, each average is
    // rounded to nearest, and an even window takes its extra sample after
    // the pixel in the first pass and before it in the second (no net shift). An invalid, empty or too large size leaves an
    // empty image.
    void setShape(const QSize &ownerSize, quint8 roundness, quint8 feathering);

    // Turns the mask into an image mask (kind Image) rendered from the image
    // file at `path` for an owner of `ownerSize`: the picture is scaled to
    // that size ignoring its aspect ratio (nearest pixel, no smoothing) and
    // made 8-bit grey. The mask gets a fresh image of that size; a file that
    // cannot be read (missing, not an image, beyond Qt's image allocation
    // limit) leaves every byte 255, as does a converted picture that does not
    // match the mask in size and row length. The path, the resource id,
    // `inverted` and the shape parameters are left to the caller.
    void setImage(const QSize &ownerSize, const QString &path);

    // The number of mask pixel bytes stored for an owner of `size`: height x
    // the width rounded up to a multiple of 4. 0 for a size that is invalid,
    // empty, or too large for an Image to hold (the owner then has an empty
    // mask image and stores no pixels).
    static qint64 pixelByteCount(const QSize &size);

    // Kind, inverted, the parameters of the kind and the mask pixels byte for
    // byte (two empty images are equal).
    friend LX_ENGINE_EXPORT bool operator==(const OutputMask &a, const OutputMask &b);
};

// Reads element 402 into `mask` for an owner of `ownerSize`. Kinds 1 and 2
// replace `image` by a fresh 8-bit grey image of that size filled with the
// stored pixels; kind 0, and a kind above 2 (a newer program's, which holds
// nothing more), leave `image` as it was. Fails with std::runtime_error,
// leaving the stream's position undefined, on a wrong tag, pixel bytes cut
// short, or an image that cannot be allocated. Memory grows with the pixel bytes
// actually read, never with the size alone. The stream's context values are
// left untouched.
LX_ENGINE_EXPORT void readOutputMask(InStream &stream, const QSize &ownerSize, OutputMask &mask);

// Writes element 402 for an owner of `ownerSize`: always exactly the pixel
// bytes that readOutputMask expects for that size. A mask image that breaks
// the invariant (another size or format, or none yet) is stored as a blank
// mask of the right size, and the fault is printed on the debug output. A kind
// above 2 is written back as it was read, with nothing after the switch.
LX_ENGINE_EXPORT void writeOutputMask(OutStream &stream, const OutputMask &mask, const QSize &ownerSize);
