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
// (Image is a shared handle); a changed mask gets a fresh image.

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
// stored pixels; kind 0 leaves `image` as it was. Fails with
// std::runtime_error, leaving the stream's position undefined, on a wrong
// tag, a kind other than 0 to 2 (a damaged stream), pixel bytes cut short, or
// an image that cannot be allocated. Memory grows with the pixel bytes
// actually read, never with the size alone. The stream's context values are
// left untouched.
LX_ENGINE_EXPORT void readOutputMask(InStream &stream, const QSize &ownerSize, OutputMask &mask);

// Writes element 402 for an owner of `ownerSize`: always exactly the pixel
// bytes that readOutputMask expects for that size. A mask image that breaks
// the invariant (another size or format, or none yet) is stored as a blank
// mask of the right size, and the fault is printed on the debug output. A kind
// other than 0 to 2 is stored as kind 0 (it has no parameters and no pixels
// either way), so that the file stays readable.
LX_ENGINE_EXPORT void writeOutputMask(OutStream &stream, const OutputMask &mask, const QSize &ownerSize);
