// Saving and restoring window geometry in the versioned settings store: the
// keys, the defaults of a first start, and windows whose screen has gone.

#include "zephon_core/util/ScreenScaling.h"
#include "zephon_core/util/VersionedSettings.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

namespace {

class VersionedSettingsGeometry : public testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Quelby Duzirire"));
        QCoreApplication::setApplicationName(QStringLiteral("Geometry Test"));
        QSettings().clear();
        settings = std::make_unique<VersionedSettings>(SoftwareVersion{2, 16, 5}, nullptr);
        ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
        area = QGuiApplication::primaryScreen()->availableGeometry();
    }

    std::unique_ptr<VersionedSettings> settings;
    QRect area;
};

// A widget without a valid size hint.
class NoHintWidget : public QWidget
{
public:
    QSize sizeHint() const override { return QSize(); }
};

} // namespace

TEST_F(VersionedSettingsGeometry, SavesThreeValuesUnderTheKey)
{
    const struct
    {
        const char *key;
        const char *group;
    } cases[] = {{"1", "Geometry/1/"}, {"", "Geometry/"}, {"Preferences", "Geometry/Preferences/"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        QWidget widget;
        widget.move(area.topLeft() + QPoint(10, 20));
        widget.resize(300, 200);
        settings->saveGeometry(&widget, QLatin1String(c.key));
        const QString group = QLatin1String(c.group);
        EXPECT_EQ(VersionedSettings::geometryGroup(QLatin1String(c.key)), group);
        EXPECT_EQ(settings->value(group + "Size", QVariant(), false).toSize(), QSize(300, 200));
        EXPECT_EQ(settings->value(group + "Position", QVariant(), false).toPoint(), widget.pos());
        EXPECT_EQ(settings->value(group + "Maximised", QVariant(), false), QVariant(false));

        QWidget restored;
        settings->restoreGeometry(&restored, QLatin1String(c.key), QRect(0, 0, 50, 50));
        EXPECT_EQ(restored.size(), QSize(300, 200));
        EXPECT_EQ(restored.pos(), widget.pos());
    }
    // Stored inside the version group.
    EXPECT_TRUE(QSettings().value(QStringLiteral("2.16.5/Geometry/1/Size")).isValid());
}

TEST_F(VersionedSettingsGeometry, FirstStartUsesTheDefaultFittedToTheScreen)
{
    const QSize big(area.width() + 500, area.height() + 500);
    const struct
    {
        const char *name;
        QRect defaultRect;
        QSize expectedSize;
    } cases[] = {
        {"small default is centred", QRect(0, 0, 200, 100), QSize(200, 100)},
        {"oversized default is cut to the area", QRect(QPoint(0, 0), big), area.size()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget widget;
        settings->restoreGeometry(&widget, QStringLiteral("fresh"), c.defaultRect);
        EXPECT_EQ(widget.size(), c.expectedSize);
        EXPECT_EQ(QRect(widget.pos(), widget.size()).center(), area.center());
        EXPECT_FALSE(widget.windowState() & Qt::WindowMaximized);
    }

    NoHintWidget noHint;
    settings->restoreGeometry(&noHint, QStringLiteral("nohint"));
    const QSize scaled(qRound(dpiScaled(1024)), qRound(dpiScaled(768)));
    EXPECT_EQ(noHint.size(), scaled.boundedTo(area.size())) << "no size hint: 1024 by 768, scaled and cut";
    EXPECT_EQ(QRect(noHint.pos(), noHint.size()).center(), area.center());
}

TEST_F(VersionedSettingsGeometry, WindowOfARemovedScreenOpensCentredWithItsSize)
{
    settings->setValue(QStringLiteral("Geometry/gone/Position"), QPoint(area.right() + 5000, area.bottom() + 5000));
    settings->setValue(QStringLiteral("Geometry/gone/Size"), QSize(320, 240));
    settings->setValue(QStringLiteral("Geometry/gone/Maximised"), true);
    QWidget widget;
    settings->restoreGeometry(&widget, QStringLiteral("gone"));
    EXPECT_EQ(widget.size(), QSize(320, 240));
    EXPECT_EQ(QRect(widget.pos(), widget.size()).center(), area.center());
    EXPECT_TRUE(widget.windowState() & Qt::WindowMaximized);
}

TEST_F(VersionedSettingsGeometry, OlderVersionsGeometryIsInherited)
{
    QSettings().setValue(QStringLiteral("2.16.4/Geometry/1/Size"), QSize(640, 480));
    VersionedSettings newer(SoftwareVersion{2, 16, 5}, nullptr);
    QWidget widget;
    newer.restoreGeometry(&widget, QStringLiteral("1"), QRect(0, 0, 100, 100));
    EXPECT_EQ(widget.size(), QSize(640, 480));
}
