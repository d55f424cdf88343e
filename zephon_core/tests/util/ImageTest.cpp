#include "zephon_core/util/Image.h"

#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

quint32 wordAt(const Image &image, int x, int y)
{
    quint32 word = 0;
    std::memcpy(&word, image.frameData(0) + y * image.frameStride(0) + x * 4, 4);
    return word;
}

} // namespace

TEST(Image, AllocationPadsRowsToThirtyTwoBits)
{
    const struct { const char *name; int w, h, format, stride; } rows[] = {
        {"3 x 2 grey", 3, 2, Image::Grey8, 4},
        {"3 x 2 RGB", 3, 2, Image::Rgb32, 12},
        {"1 x 1 ARGB", 1, 1, Image::Argb32, 4},
        {"5 x 1 grey", 5, 1, Image::Grey8, 8},
        {"4 x 3 grey, no padding", 4, 3, Image::Grey8, 4},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const Image image(row.w, row.h, row.format);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.frameCount(), 1);
        EXPECT_EQ(image.frameStride(0), row.stride);
        EXPECT_EQ(image.frameByteCount(0), row.stride * row.h);
        const uchar *data = image.frameData(0);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(std::all_of(data, data + row.stride * row.h, [](uchar b) { return b == 0; }));
        // The same padding as Qt's own image of the same format number.
        EXPECT_EQ(row.stride, QImage(row.w, row.h, QImage::Format(row.format)).bytesPerLine());
    }
}

TEST(Image, RefusedArgumentsLeaveAnEmptyImage)
{
    const struct { const char *name; int w, h, format; } rows[] = {
        {"zero width", 0, 2, Image::Rgb32},
        {"negative height", 2, -1, Image::Grey8},
        {"format 0", 2, 2, 0},
        {"planar format cannot be allocated", 2, 2, Image::Yuv420},
        {"unknown format", 2, 2, 6},
        {"height 2^28", 1, 268'435'456, Image::Grey8},
        {"32-bit width beyond int bits", 67'108'864, 1, Image::Argb32},
        {"byte count beyond int", 65'536, 32'768, Image::Argb32},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const Image image(row.w, row.h, row.format);
        EXPECT_TRUE(image.isNull());
        EXPECT_EQ(image.frameCount(), 0);
        EXPECT_EQ(image.frameData(0), nullptr);
        EXPECT_EQ(image.frameStride(0), 0);
        EXPECT_EQ(image.frameByteCount(0), 0);
    }
    EXPECT_TRUE(Image().isNull());
    EXPECT_EQ(Image().format(), 0);
}

TEST(Image, CopiesShareTheBuffer)
{
    Image original(4, 2, Image::Argb32);
    Image copy = original;
    EXPECT_EQ(copy.frameData(0), original.frameData(0));

    copy.fill(0x11223344);
    EXPECT_EQ(wordAt(original, 3, 1), 0x11223344u);

    // The pixels outlive the image they were allocated by.
    const uchar *pixels = original.frameData(0);
    original = Image();
    EXPECT_TRUE(original.isNull());
    EXPECT_EQ(copy.frameData(0), pixels);
    EXPECT_EQ(wordAt(copy, 0, 0), 0x11223344u);
}

TEST(Image, FillByFormat)
{
    Image rgb(3, 2, Image::Rgb32);
    rgb.fill(0x00102030);
    EXPECT_EQ(wordAt(rgb, 0, 0), 0xFF102030u) << "format 4 is always opaque";
    EXPECT_EQ(wordAt(rgb, 2, 1), 0xFF102030u);
    rgb.fill(0);
    EXPECT_EQ(wordAt(rgb, 1, 1), 0xFF000000u);

    Image argb(3, 2, Image::Argb32);
    argb.fill(0x00102030);
    EXPECT_EQ(wordAt(argb, 2, 1), 0x00102030u) << "format 5 keeps the alpha byte";
    argb.fill(0);
    EXPECT_EQ(wordAt(argb, 2, 1), 0u);

    Image grey(3, 2, Image::Grey8);
    grey.fill(0x12345678);
    const uchar *data = grey.frameData(0);
    EXPECT_TRUE(std::all_of(data, data + grey.frameByteCount(0), [](uchar b) { return b == 0x78; }));
}

TEST(Image, WrapsOutsidePixelsWithoutCopying)
{
    std::vector<uchar> pixels(64, 0xAB);

    const Image padded(pixels.data(), 3, 2, Image::Grey8);
    ASSERT_FALSE(padded.isNull());
    EXPECT_EQ(padded.frameData(0), pixels.data());
    EXPECT_EQ(padded.frameStride(0), 4) << "stride 0 takes the padded stride";

    const Image explicitStride(pixels.data(), 3, 2, Image::Grey8, 3);
    EXPECT_EQ(explicitStride.frameStride(0), 3) << "rows of whole bytes are enough";

    EXPECT_TRUE(Image(pixels.data(), 3, 2, Image::Rgb32, 11).isNull()) << "stride below the row";
    EXPECT_TRUE(Image(nullptr, 3, 2, Image::Rgb32).isNull());
    EXPECT_TRUE(Image(pixels.data(), 3, 2, Image::Yuv420).isNull());
    EXPECT_TRUE(Image(pixels.data(), 3, 268'435'456, Image::Grey8).isNull());
    EXPECT_TRUE(Image(pixels.data(), 1, 3, Image::Grey8, 1'000'000'000).isNull())
        << "stride x height beyond int";

    // The index beyond the single packed frame.
    EXPECT_EQ(padded.frameData(1), nullptr);
    EXPECT_EQ(padded.frameStride(1), 0);
    EXPECT_EQ(padded.frameByteCount(1), 0);
    EXPECT_EQ(padded.frameData(-1), nullptr);
}

TEST(Image, FillOfWrappedRowsLeavesTheirPaddingAlone)
{
    // Two rows of two ARGB pixels in rows of 12 bytes: 4 bytes of padding each.
    std::vector<uchar> pixels(24, 0xAB);
    Image image(pixels.data(), 2, 2, Image::Argb32, 12);
    ASSERT_FALSE(image.isNull());
    image.fill(0x01020304);
    EXPECT_EQ(wordAt(image, 0, 1), 0x01020304u);
    EXPECT_EQ(wordAt(image, 1, 1), 0x01020304u) << "the last pixel is filled";
    EXPECT_EQ(pixels[8], 0xAB) << "row padding untouched";
    EXPECT_EQ(pixels[20], 0xAB);
}

TEST(Image, PlanarFramesFromTheCaller)
{
    std::vector<uchar> y(16 * 8), u(8 * 4), v(8 * 4);
    Image image({y.data(), u.data(), v.data()}, 16, 8, {16, 8, 8}, Image::Yuv420);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.frameCount(), 3);
    EXPECT_EQ(image.frameData(1), u.data());
    EXPECT_EQ(image.frameStride(2), 8);
    EXPECT_EQ(image.frameByteCount(0), 0) << "no byte count for planar formats";
    EXPECT_EQ(image.frameData(3), nullptr);

    image.fill(0xFFFFFFFF);
    EXPECT_TRUE(std::all_of(y.begin(), y.end(), [](uchar b) { return b == 0; })) << "fill ignores planar";

    EXPECT_TRUE(Image({y.data(), u.data()}, 16, 8, {16, 8, 8}, Image::Yuv422).isNull());
    EXPECT_TRUE(Image({y.data(), u.data(), v.data()}, 16, 8, {16, 8, 8}, Image::Argb32).isNull());
    EXPECT_TRUE(Image({y.data(), nullptr, v.data()}, 16, 8, {16, 8, 8}, Image::Yuv444).isNull());
    EXPECT_TRUE(Image({}, 16, 8, {}, Image::Yuv444).isNull());
    EXPECT_TRUE(Image({y.data()}, 0, 8, {16}, Image::Yuv444).isNull());
}
