// The window-geometry operations of VersionedSettings. Kept apart from the
// store itself because they are the only part that needs the widget toolkit.

#include "zephon_core/util/VersionedSettings.h"

#include "zephon_core/util/ScreenScaling.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace {

const QString kPositionValue = QStringLiteral("Position");
const QString kSizeValue = QStringLiteral("Size");
const QString kMaximisedValue = QStringLiteral("Maximised");

constexpr int kFallbackWidth = 1024;
constexpr int kFallbackHeight = 768;

QRect availableArea(const QScreen *screen)
{
    return screen ? screen->availableGeometry() : QRect();
}

const QScreen *placementScreen(const QWidget *widget, const QWidget *placement)
{
    if (placement)
        return placement->screen();
    if (const QWidget *parent = widget->parentWidget())
        return parent->screen();
    return QGuiApplication::primaryScreen();
}

// Cuts `rect` to the area's size and centres it on the area; an empty area
// (no screen) leaves it as it is.
QRect fitAndCentre(QRect rect, const QRect &area)
{
    if (area.isEmpty())
        return rect;
    rect.setWidth(qMin(rect.width(), area.width()));
    rect.setHeight(qMin(rect.height(), area.height()));
    rect.moveCenter(area.center());
    return rect;
}

bool meetsAnyScreen(const QRect &rect)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&rect](const QScreen *screen) { return screen->availableGeometry().intersects(rect); });
}

} // namespace

QString VersionedSettings::geometryGroup(const QString &key)
{
    return key.isEmpty() ? QStringLiteral("Geometry/") : QStringLiteral("Geometry/") + key + QLatin1Char('/');
}

void VersionedSettings::restoreGeometry(QWidget *widget, const QString &key, const QRect &defaultRect,
                                        QWidget *placement)
{
    QRect fallback = defaultRect;
    if (fallback.isEmpty()) {
        const QSize hint = widget->sizeHint();
        fallback = hint.isValid()
            ? QRect(QPoint(0, 0), hint)
            : QRect(0, 0, qRound(dpiScaled(kFallbackWidth)), qRound(dpiScaled(kFallbackHeight)));
    }
    fallback = fitAndCentre(fallback, availableArea(placementScreen(widget, placement)));

    const QString group = geometryGroup(key);
    const QPoint position = value(group + kPositionValue, fallback.topLeft()).toPoint();
    const QSize size = value(group + kSizeValue, fallback.size()).toSize();
    const bool maximised = value(group + kMaximisedValue, false).toBool();

    QRect rect(position, size);
    if (!meetsAnyScreen(rect)) {
        const QRect primary = availableArea(QGuiApplication::primaryScreen());
        if (!primary.isEmpty())
            rect.moveCenter(primary.center());
    }
    widget->move(rect.topLeft());
    widget->resize(rect.size());

    if (const QWidget *parent = widget->parentWidget()) {
        const QWidget *parentWindow = parent->window();
        if (!widget->geometry().intersects(availableArea(parentWindow->screen()))) {
            QRect moved = widget->geometry();
            moved.moveCenter(parentWindow->geometry().center());
            widget->move(moved.topLeft());
        }
    }

    if (maximised)
        widget->setWindowState(widget->windowState() | Qt::WindowMaximized);
}

void VersionedSettings::saveGeometry(const QWidget *widget, const QString &key)
{
    const QString group = geometryGroup(key);
    setValue(group + kPositionValue, widget->pos());
    setValue(group + kSizeValue, widget->size());
    setValue(group + kMaximisedValue, widget->isMaximized());
}
