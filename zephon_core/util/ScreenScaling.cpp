#include "zephon_core/util/ScreenScaling.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <cmath>

int logicalDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    // Without a QGuiApplication there are no screens.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return 96;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 96;
    return int(std::lround(screen->logicalDotsPerInch()));
}

double dpiScaled(double length)
{
    // A function-local static is initialised once, thread-safely.
    static const double factor = logicalDpi() / 96.0;
    return length * factor;
}
