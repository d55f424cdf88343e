#include "zephon_core/util/CheckerboardBrush.h"
#include "zephon_core/util/ScreenScaling.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>

#include <cmath>
#include <optional>

namespace {

const QColor kDark(128, 128, 128);
const QColor kLight(192, 192, 192);

// Sets an application attribute for one scope.
class AttributeGuard
{
public:
    AttributeGuard(Qt::ApplicationAttribute attribute, bool on)
        : m_attribute(attribute), m_was(QCoreApplication::testAttribute(attribute))
    {
        QCoreApplication::setAttribute(attribute, on);
    }
    ~AttributeGuard() { QCoreApplication::setAttribute(m_attribute, m_was); }

private:
    Qt::ApplicationAttribute m_attribute;
    bool m_was;
};

// Runs this test program again, alone with `test`, on an offscreen screen of
// `screenDpi` logical dots per inch; the child's scale factor is computed
// fresh there. Returns the child's exit code and output.
struct ChildResult
{
    int exitCode = -1;
    QString output;
};

ChildResult runScalingChild(double screenDpi, bool use96Dpi)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral(R"({"screens": [{"name": "child", "x": 0, "y": 0, "width": 640, )"
                              R"("height": 480, "logicalDpi": %1, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(screenDpi)
                   .toUtf8());
    file.close();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    // Qt's own high-DPI scaling would turn the extra resolution into a device
    // pixel ratio and report 96 logical dpi; the screen's figure is wanted here.
    env.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
    env.insert(QStringLiteral("QUELBY_SCALING_CHILD_DPI"), QString::number(screenDpi));
    env.insert(QStringLiteral("QUELBY_SCALING_CHILD_USE96"), use96Dpi ? QStringLiteral("1") : QString());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ScreenScalingChild.DISABLED_ScalesByTheScreen"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    if (!child.waitForFinished(60000))
        return {};
    return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1,
            QString::fromLocal8Bit(child.readAll())};
}

} // namespace

// Runs only inside runScalingChild, where no earlier call has fixed the factor.
TEST(ScreenScalingChild, DISABLED_ScalesByTheScreen)
{
    bool ok = false;
    const double screenDpi = qEnvironmentVariable("QUELBY_SCALING_CHILD_DPI").toDouble(&ok);
    ASSERT_TRUE(ok) << "run through runScalingChild";
    const bool use96Dpi = !qEnvironmentVariableIsEmpty("QUELBY_SCALING_CHILD_USE96");
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInch(), screenDpi);

    std::optional<AttributeGuard> guard;
    if (use96Dpi)
        guard.emplace(Qt::AA_Use96Dpi, true);
    const int expectedDpi = use96Dpi ? 96 : int(std::lround(screenDpi));
    EXPECT_EQ(logicalDpi(), expectedDpi);
    EXPECT_EQ(dpiScaled(10.0), 10.0 * expectedDpi / 96.0);
    guard.reset();

    // The factor is kept: later changes of the attribute do not move it.
    AttributeGuard flipped(Qt::AA_Use96Dpi, !use96Dpi);
    EXPECT_EQ(dpiScaled(10.0), 10.0 * expectedDpi / 96.0);
}

TEST(ScreenScaling, ScaleFactorFollowsTheScreenAndTheAttribute)
{
    const struct
    {
        const char *name;
        double screenDpi;
        bool use96Dpi;
    } cases[] = {
        {"144 dpi gives 1.5", 144, false},
        {"120 dpi gives 1.25", 120, false},
        {"the 96-dpi attribute gives exactly 1.0", 144, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ChildResult result = runScalingChild(c.screenDpi, c.use96Dpi);
        EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
        EXPECT_TRUE(result.output.contains(QStringLiteral("[  PASSED  ] 1 test")))
            << result.output.toStdString();
    }
}

TEST(ScreenScaling, LogicalDpiIsTheRoundedScreenResolution)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(logicalDpi(), int(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInch())));
    AttributeGuard guard(Qt::AA_Use96Dpi, true);
    EXPECT_EQ(logicalDpi(), 96);
}

TEST(CheckerboardBrush, TextureHasLightSquaresTopLeftAndBottomRight)
{
    const CheckerboardBrush brush(8);
    EXPECT_EQ(brush.style(), Qt::TexturePattern);
    const QImage texture = brush.texture().toImage();
    ASSERT_EQ(texture.size(), QSize(16, 16));
    const struct
    {
        QPoint point;
        QColor colour;
    } pixels[] = {
        {{0, 0}, kLight}, {{7, 7}, kLight},   {{8, 8}, kLight},  {{15, 15}, kLight},
        {{8, 0}, kDark},  {{15, 7}, kDark},   {{0, 8}, kDark},   {{7, 15}, kDark},
    };
    for (const auto &p : pixels)
        EXPECT_EQ(texture.pixelColor(p.point), p.colour) << p.point.x() << "," << p.point.y();

    // Painted with, the brush repeats the pattern across the area.
    QImage canvas(32, 32, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter(&canvas).fillRect(canvas.rect(), brush);
    EXPECT_EQ(canvas.pixelColor(20, 20), kLight);
    EXPECT_EQ(canvas.pixelColor(20, 28), kDark);

    // A hostile size still gives a usable texture of 1-pixel squares.
    const CheckerboardBrush tiny(-3);
    EXPECT_EQ(tiny.squareSize(), 1);
    EXPECT_EQ(tiny.texture().size(), QSize(2, 2));
}

TEST(CheckerboardBrush, BrushesOfOneSizeShareOneCachedTexture)
{
    constexpr int kSize = 5;
    EXPECT_EQ(CheckerboardBrush::textureUseCount(kDark, kLight, kSize), 0);
    auto first = std::make_unique<CheckerboardBrush>(kSize);
    {
        const CheckerboardBrush second(kSize);
        EXPECT_EQ(CheckerboardBrush::textureUseCount(kDark, kLight, kSize), 2);
        EXPECT_EQ(first->texture().cacheKey(), second.texture().cacheKey());

        const CheckerboardBrush other(kSize + 1);
        EXPECT_NE(other.texture().cacheKey(), second.texture().cacheKey());

        // Copies count as users too.
        CheckerboardBrush copy(second);
        EXPECT_EQ(CheckerboardBrush::textureUseCount(kDark, kLight, kSize), 3);
        copy = other;
        EXPECT_EQ(CheckerboardBrush::textureUseCount(kDark, kLight, kSize), 2);
        EXPECT_EQ(CheckerboardBrush::textureUseCount(kDark, kLight, kSize + 1), 2);
    }
    EXPECT_EQ(CheckerboardBrush::textureUseCount(kDark, kLight, kSize), 1);
    EXPECT_EQ(CheckerboardBrush::textureUseCount(kDark, kLight, kSize + 1), 0);
    const qint64 key = first->texture().cacheKey();
    first.reset();
    EXPECT_EQ(CheckerboardBrush::textureUseCount(kDark, kLight, kSize), 0);
    // The next brush paints a new texture.
    const CheckerboardBrush again(kSize);
    EXPECT_NE(again.texture().cacheKey(), key);
}
