// Rendering output masks: shape masks (inset, rounded corners, two box
// blurs) and image masks read from a file.

#include "components/lx_engine/programming/OutputMask.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <cmath>
#include <vector>

namespace {

using Rows = std::vector<std::vector<int>>;

// The visible pixels of a grey mask image, row by row (padding left out).
Rows rowsOf(const Image &image)
{
    Rows rows;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.frameData(0) + y * image.frameStride(0);
        rows.emplace_back(row, row + image.width());
    }
    return rows;
}

// Every byte of the image, padding included.
std::vector<int> bytesOf(const Image &image)
{
    const uchar *data = image.frameData(0);
    return std::vector<int>(data, data + image.frameByteCount(0));
}

bool isGreyOf(const Image &image, const QSize &size)
{
    return image.format() == Image::Grey8 && image.width() == size.width() && image.height() == size.height();
}

OutputMask imageMask()
{
    OutputMask mask;
    mask.kind = OutputMask::kImage;
    mask.inverted = true;
    mask.imagePath = QStringLiteral("/masks/ring.png");
    mask.imageId = QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
    mask.image = Image(6, 5, Image::Grey8);
    mask.image.fill(7);
    return mask;
}

} // namespace

// The plain (roundness 0) shapes are exact: the expected rows come from an
// independent model of the inset and the two box-blur passes.
TEST(OutputMaskShape, PlainShapesGivenPixels)
{
    const struct
    {
        const char *name;
        QSize size;
        quint8 feathering;
        Rows rows;
    } cases[] = {
        {"odd window: inset 1, two samples a pass",
         {6, 5},
         1,
         {{64, 96, 128, 128, 96, 32},
          {96, 144, 192, 192, 144, 48},
          {128, 192, 255, 255, 192, 64},
          {96, 144, 192, 192, 144, 48},
          {32, 48, 64, 64, 48, 16}}},
        {"even window: inset 1, three samples a pass",
         {6, 5},
         2,
         {{51, 76, 101, 101, 76, 51},
          {76, 113, 151, 151, 113, 76},
          {88, 132, 176, 176, 132, 88},
          {76, 113, 151, 151, 113, 76},
          {51, 76, 101, 101, 76, 51}}},
        {"feathering beyond the size: inset capped, window wider than the image",
         {6, 5},
         20,
         Rows(5, std::vector<int>(6, 1))},
        {"hostile: one pixel, largest feathering", {1, 1}, 255, {{255}}},
        {"single row: the inset never empties the rectangle", {3, 1}, 4, {{51, 51, 51}}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        OutputMask mask;
        mask.setShape(row.size, 0, row.feathering);
        ASSERT_TRUE(isGreyOf(mask.image, row.size));
        EXPECT_EQ(rowsOf(mask.image), row.rows);
    }
}

TEST(OutputMaskShape, NoRoundnessNoFeatheringIsFullyOpen)
{
    OutputMask mask = imageMask();
    mask.setShape(QSize(6, 5), 0, 0);
    ASSERT_TRUE(isGreyOf(mask.image, QSize(6, 5)));
    // Padding included: every byte of the image.
    EXPECT_EQ(bytesOf(mask.image), std::vector<int>(8 * 5, 255));
}

// Antialiased corners come from Qt's rasteriser, so they are checked by their
// shape (symmetric, open centre, closed corners) and by their total light
// against the area of the ideal shape: a 16 x 16 square less four corners of
// radius r (256 - (4 - pi) r^2 pixels), an ellipse (pi 8^2), and, feathered by
// 4, an inset ellipse (pi 6^2) whose light the blur spreads but keeps.
TEST(OutputMaskShape, RoundedShapes)
{
    const struct
    {
        const char *name;
        quint8 roundness;
        quint8 feathering;
        int cornerAtMost;
        int centreAtLeast;
        double area; // in pixels
    } cases[] = {
        {"quarter round, sharp edge", 50, 0, 0, 255, 256 - (4 - M_PI) * 16},
        {"fully round, sharp edge", 100, 0, 0, 255, M_PI * 64},
        {"rounder than 100 acts as 100", 255, 0, 0, 255, M_PI * 64},
        {"round and feathered", 100, 4, 40, 200, M_PI * 36},
    };
    const QSize size(16, 16);
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        OutputMask mask;
        mask.setShape(size, row.roundness, row.feathering);
        ASSERT_TRUE(isGreyOf(mask.image, size));
        const Rows rows = rowsOf(mask.image);
        int sum = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                sum += rows[y][x];
                EXPECT_NEAR(rows[y][x], rows[y][15 - x], 1) << x << ',' << y;
                EXPECT_NEAR(rows[y][x], rows[15 - y][x], 1) << x << ',' << y;
            }
        }
        EXPECT_LE(rows[0][0], row.cornerAtMost);
        EXPECT_GE(rows[8][8], row.centreAtLeast);
        // Three pixels of slack: antialiasing and the blur's rounding of
        // each average.
        EXPECT_NEAR(sum, row.area * 255, 255 * 3.0);
        // Rounding short of an ellipse takes light from the corners only:
        // the middle of each edge stays open.
        if (row.roundness < 100) {
            EXPECT_EQ(rows[0][8], 255);
            EXPECT_EQ(rows[8][0], 255);
        }
    }
}

TEST(OutputMaskShape, BecomesShapeKeepsInvertAndLeavesSharedPixelsAlone)
{
    OutputMask mask = imageMask();
    const Image shared = mask.image;
    mask.setShape(QSize(6, 5), 30, 2);
    EXPECT_EQ(mask.kind, OutputMask::kShape);
    EXPECT_EQ(mask.roundness, 30);
    EXPECT_EQ(mask.feathering, 2);
    EXPECT_TRUE(mask.inverted);
    EXPECT_TRUE(mask.imagePath.isEmpty());
    EXPECT_TRUE(mask.imageId.isNull());
    // Same size, yet a copy holding the old pixels (a committed object, an
    // undo snapshot) still sees them.
    EXPECT_EQ(bytesOf(shared), std::vector<int>(8 * 5, 7));

    mask.setShape(QSize(0, 3), 30, 2);
    EXPECT_EQ(mask.kind, OutputMask::kShape);
    EXPECT_TRUE(mask.image.isNull());
}

TEST(OutputMaskImage, ReadsScalesAndConvertsAPicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Two columns, black and mid grey, over two identical rows.
    QImage picture(2, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y) {
        picture.setPixel(0, y, qRgb(0, 0, 0));
        picture.setPixel(1, y, qRgb(128, 128, 128));
    }
    const QString path = folder.filePath(QStringLiteral("mask.png"));
    ASSERT_TRUE(picture.save(path, "PNG"));

    OutputMask mask = imageMask();
    mask.roundness = 12;
    const Image shared = mask.image;
    const QSize size(4, 3);
    mask.setImage(size, path);
    EXPECT_EQ(mask.kind, OutputMask::kImage);
    ASSERT_TRUE(isGreyOf(mask.image, size));
    // Stretched to 4 x 3 whatever the picture's aspect.
    EXPECT_EQ(rowsOf(mask.image), Rows(3, std::vector<int>{0, 0, 128, 128}));
    // The path, id, switch and shape fields are the caller's.
    EXPECT_EQ(mask.imagePath, QStringLiteral("/masks/ring.png"));
    EXPECT_FALSE(mask.imageId.isNull());
    EXPECT_TRUE(mask.inverted);
    EXPECT_EQ(mask.roundness, 12);
    EXPECT_EQ(bytesOf(shared), std::vector<int>(8 * 5, 7));
}

TEST(OutputMaskImage, UnreadableFileLeavesTheMaskOpen)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString notAPicture = folder.filePath(QStringLiteral("text.png"));
    QFile file(notAPicture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    const struct
    {
        const char *name;
        QString path;
    } cases[] = {
        {"missing file", folder.filePath(QStringLiteral("missing.png"))},
        {"not a picture", notAPicture},
        {"empty path", QString()},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        OutputMask mask;
        mask.setShape(QSize(5, 2), 0, 3);
        mask.setImage(QSize(5, 2), row.path);
        EXPECT_EQ(mask.kind, OutputMask::kImage);
        ASSERT_TRUE(isGreyOf(mask.image, QSize(5, 2)));
        EXPECT_EQ(bytesOf(mask.image), std::vector<int>(8 * 2, 255));
    }
}
