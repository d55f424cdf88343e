#include "zephon_core/util/ImageLayer.h"
#include "zephon_core/util/LayerCompositor.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>

namespace {

// Fills a generous area around its rectangle, so that any missing clip shows.
class FakeSolidLayer : public CompositableLayer
{
public:
    explicit FakeSolidLayer(QColor colour) : m_colour(colour) {}
    void paint(QPainter *painter) override
    {
        ++paintCount;
        painter->fillRect(rect().adjusted(-1000, -1000, 1000, 1000), m_colour);
    }
    int paintCount = 0;

private:
    QColor m_colour;
};

QImage canvas(int width = 100, int height = 100)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

void paintStack(const LayerCompositor &compositor, QImage &image, const QRectF &exposed)
{
    QPainter painter(&image);
    compositor.paint(&painter, exposed);
}

QRectF lastRect(const QSignalSpy &spy)
{
    return spy.last().at(0).toRectF();
}

// A 200 x 100 picture: red on the left half, blue on the right half.
QString writeTwoHalvesPicture(const QTemporaryDir &dir, const QString &name)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QPainter(&picture).fillRect(100, 0, 100, 100, Qt::blue);
    const QString path = dir.filePath(name);
    picture.save(path, "PNG");
    return path;
}

} // namespace

TEST(CompositableLayer, SettersAnnounceOnlyRealChanges)
{
    FakeSolidLayer layer(Qt::red);
    EXPECT_TRUE(layer.rect().isNull());
    EXPECT_TRUE(layer.isVisible());
    EXPECT_EQ(layer.opacity(), 1.0);
    EXPECT_EQ(layer.compositionMode(), QPainter::CompositionMode_SourceOver);

    QSignalSpy spy(&layer, &CompositableLayer::invalidated);
    layer.setRect(QRectF(10, 10, 20, 20));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(lastRect(spy), QRectF(10, 10, 20, 20));
    layer.setRect(QRectF(10, 10, 20, 20));
    EXPECT_EQ(spy.count(), 1);

    // Moving announces the old area united with the new.
    layer.setRect(QRectF(40, 10, 20, 20));
    EXPECT_EQ(lastRect(spy), QRectF(10, 10, 50, 20));
    // A new size keeps the top-left.
    layer.setSize(QSizeF(30, 5));
    EXPECT_EQ(layer.rect(), QRectF(40, 10, 30, 5));
    EXPECT_EQ(lastRect(spy), QRectF(40, 10, 30, 20));
    layer.setSize(QSizeF(30, 5));
    EXPECT_EQ(spy.count(), 3);

    layer.setVisible(false);
    EXPECT_EQ(spy.count(), 4);
    EXPECT_EQ(lastRect(spy), layer.boundingRect());
    layer.setVisible(false);
    layer.setCompositionMode(QPainter::CompositionMode_Multiply);
    EXPECT_EQ(spy.count(), 5);
    layer.setCompositionMode(QPainter::CompositionMode_Multiply);
    layer.setOpacity(0.5);
    layer.setOpacity(0.5);
    EXPECT_EQ(spy.count(), 6);

    // Hostile opacities are brought into 0..1.
    layer.setOpacity(7.0);
    EXPECT_EQ(layer.opacity(), 1.0);
    layer.setOpacity(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(layer.opacity(), 0.0);
}

TEST(LayerCompositor, ForwardsInvalidationsAndBoundsAllLayers)
{
    LayerCompositor compositor(nullptr);
    EXPECT_TRUE(compositor.boundingRect().isNull());
    QSignalSpy spy(&compositor, &LayerCompositor::invalidated);

    // A new layer with an empty rectangle announces nothing.
    auto bottom = compositor.addLayer<FakeSolidLayer>(QColor(Qt::red));
    EXPECT_EQ(spy.count(), 0);
    bottom->setRect(QRectF(0, 0, 50, 50));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(lastRect(spy), QRectF(0, 0, 50, 50));

    auto top = compositor.addLayer<FakeSolidLayer>(QColor(Qt::green));
    top->setRect(QRectF(60, 60, 10, 10));
    top->setVisible(false);
    EXPECT_EQ(spy.count(), 3);
    // Hidden layers still count in the bounds.
    EXPECT_EQ(compositor.boundingRect(), QRectF(0, 0, 70, 70));
    EXPECT_EQ(compositor.layers().size(), 2);
    EXPECT_EQ(compositor.layers().last().get(), top.get());
}

TEST(LayerCompositor, PaintsBottomToTopClippedToRectAndExposedArea)
{
    LayerCompositor compositor(nullptr);
    auto bottom = compositor.addLayer<FakeSolidLayer>(QColor(Qt::red));
    bottom->setRect(QRectF(0, 0, 60, 100));
    auto top = compositor.addLayer<FakeSolidLayer>(QColor(Qt::blue));
    top->setRect(QRectF(40, 0, 60, 100));

    QImage image = canvas();
    paintStack(compositor, image, QRectF(0, 0, 100, 50));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(50, 10), QColor(Qt::blue)); // top wins the overlap
    EXPECT_EQ(image.pixelColor(90, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(10, 70), QColor(Qt::black)); // outside the exposed area

    // A layer whose rectangle misses the exposed area is not painted at all.
    top->paintCount = 0;
    paintStack(compositor, image, QRectF(0, 0, 30, 30));
    EXPECT_EQ(top->paintCount, 0);
}

TEST(LayerCompositor, AppliesOpacityAndCompositionModeAndRestoresThePainter)
{
    LayerCompositor compositor(nullptr);
    auto base = compositor.addLayer<FakeSolidLayer>(QColor(200, 100, 50));
    base->setRect(QRectF(0, 0, 100, 100));
    auto half = compositor.addLayer<FakeSolidLayer>(QColor(0, 0, 250));
    half->setRect(QRectF(0, 0, 50, 100));
    half->setOpacity(0.5);
    auto multiply = compositor.addLayer<FakeSolidLayer>(QColor(128, 255, 0));
    multiply->setRect(QRectF(50, 0, 50, 100));
    multiply->setCompositionMode(QPainter::CompositionMode_Multiply);
    auto invisible = compositor.addLayer<FakeSolidLayer>(QColor(Qt::white));
    invisible->setRect(QRectF(0, 0, 100, 100));
    invisible->setOpacity(0.0);
    auto hidden = compositor.addLayer<FakeSolidLayer>(QColor(Qt::white));
    hidden->setRect(QRectF(0, 0, 100, 100));
    hidden->setVisible(false);

    QImage image = canvas();
    QPainter painter(&image);
    painter.setOpacity(0.75);
    compositor.paint(&painter, QRectF(0, 0, 100, 100));
    EXPECT_EQ(painter.opacity(), 0.75);
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_SourceOver);
    EXPECT_FALSE(painter.hasClipping());
    painter.end();

    EXPECT_EQ(invisible->paintCount, 0);
    EXPECT_EQ(hidden->paintCount, 0);
    // Half opacity over (200, 100, 50): halfway to (0, 0, 250).
    const QColor blended = image.pixelColor(25, 50);
    EXPECT_NEAR(blended.red(), 100, 2);
    EXPECT_NEAR(blended.green(), 50, 2);
    EXPECT_NEAR(blended.blue(), 150, 2);
    // Multiply: (200 * 128, 100 * 255, 50 * 0) / 255.
    const QColor multiplied = image.pixelColor(75, 50);
    EXPECT_NEAR(multiplied.red(), 100, 2);
    EXPECT_NEAR(multiplied.green(), 100, 1);
    EXPECT_EQ(multiplied.blue(), 0);
}

class ImageLayerTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    QString picture = writeTwoHalvesPicture(dir, QStringLiteral("halves.png"));
};

TEST_F(ImageLayerTest, LoadsOnceAndAnnouncesMissingFiles)
{
    ImageLayer layer;
    EXPECT_EQ(layer.imageSize(), QSize(-1, -1));
    layer.setSize(QSizeF(300, 300));
    QSignalSpy spy(&layer, &CompositableLayer::invalidated);

    layer.setImage(picture);
    layer.setImage(picture);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(layer.imageSize(), QSize(200, 100));
    EXPECT_FALSE(layer.pixmap().isNull());
    // Natural size: the picture's size at the top-left of rect().
    EXPECT_EQ(layer.boundingRect(), QRectF(0, 0, 200, 100));
    EXPECT_EQ(lastRect(spy), QRectF(0, 0, 200, 100));

    // Only the clip rectangle's part is read.
    layer.setImage(picture, QRect(150, 0, 20, 10));
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(layer.imageSize(), QSize(20, 10));
    EXPECT_EQ(layer.pixmap().toImage().pixelColor(5, 5), QColor(Qt::blue));

    // The path is compared as text: another spelling of the file is a change.
    layer.setImage(dir.path() + QStringLiteral("/./halves.png"));
    EXPECT_EQ(spy.count(), 3);

    layer.setImage(dir.filePath(QStringLiteral("missing.png")), QRect());
    EXPECT_EQ(spy.count(), 4);
    EXPECT_TRUE(layer.pixmap().isNull());
    EXPECT_EQ(layer.imageSize(), QSize(-1, -1));
    EXPECT_TRUE(layer.boundingRect().isNull());
    EXPECT_EQ(lastRect(spy), QRectF(0, 0, 20, 10)); // the area the old picture covered

    // A file that is not a picture leaves the layer empty too.
    QFile garbage(dir.filePath(QStringLiteral("garbage.png")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("\x89PNG\r\n\x1a\n this is not a picture");
    garbage.close();
    layer.setImage(garbage.fileName());
    EXPECT_EQ(spy.count(), 5);
    EXPECT_TRUE(layer.pixmap().isNull());
    EXPECT_TRUE(layer.boundingRect().isNull());
}

TEST_F(ImageLayerTest, FitModesPlaceThePicture)
{
    LayerCompositor compositor(nullptr);
    auto layer = compositor.addLayer<ImageLayer>();
    layer->setRect(QRectF(0, 0, 100, 100));
    layer->setImage(picture);

    const struct
    {
        const char *name;
        int mode;
        QRectF bounds;
        // Canvas points and the colour each must show.
        QList<std::pair<QPoint, QColor>> pixels;
    } cases[] = {
        {"natural size, cut to rect", 0, QRectF(0, 0, 100, 100),
         {{{50, 50}, Qt::red}, {{99, 99}, Qt::red}}},
        {"inside: 100 x 50, top at 25", FitInside, QRectF(0, 25, 100, 50),
         {{{50, 10}, Qt::black}, {{25, 30}, Qt::red}, {{75, 70}, Qt::blue}, {{50, 90}, Qt::black}}},
        {"cover: 200 x 100 centred, clipped to rect", FitCover, QRectF(-50, 0, 200, 100),
         {{{25, 5}, Qt::red}, {{45, 95}, Qt::red}, {{55, 50}, Qt::blue}, {{99, 0}, Qt::blue}}},
        {"stretch", FitStretch, QRectF(0, 0, 100, 100),
         {{{40, 5}, Qt::red}, {{60, 95}, Qt::blue}}},
        {"unknown mode draws nothing", 17, QRectF(), {{{50, 50}, Qt::black}}},
        {"negative mode draws nothing", -1, QRectF(), {{{10, 10}, Qt::black}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        layer->setFitMode(c.mode);
        EXPECT_EQ(layer->boundingRect(), c.bounds);
        QImage image = canvas(140, 140);
        paintStack(compositor, image, QRectF(0, 0, 140, 140));
        for (const auto &[point, colour] : c.pixels)
            EXPECT_EQ(image.pixelColor(point), colour) << point.x() << "," << point.y();
        // Nothing outside rect(), whatever the mode.
        EXPECT_EQ(image.pixelColor(120, 50), QColor(Qt::black));
        EXPECT_EQ(image.pixelColor(50, 120), QColor(Qt::black));
    }
}

TEST_F(ImageLayerTest, FitModeChangeWithSameBoundsIsSilent)
{
    ImageLayer layer;
    layer.setRect(QRectF(0, 0, 200, 100)); // the picture's own aspect and size
    layer.setImage(picture);
    QSignalSpy spy(&layer, &CompositableLayer::invalidated);

    layer.setFitMode(FitInside);
    layer.setFitMode(FitCover);
    layer.setFitMode(FitStretch);
    layer.setFitMode(FitStretch);
    EXPECT_EQ(spy.count(), 0);

    layer.setRect(QRectF(0, 0, 100, 100));
    layer.setFitMode(FitInside);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(lastRect(spy), QRectF(0, 0, 100, 100)); // stretch's rect united with 0,25 100x50
}
