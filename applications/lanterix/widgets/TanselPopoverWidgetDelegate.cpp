#include "applications/lanterix/widgets/TanselPopoverWidgetDelegate.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

namespace {

QPointer<TanselPopoverWidgetDelegate> s_instance;

const char *const kArrowFiles[4] = {
    "qlby:/popover/up_arrow.png",
    "qlby:/popover/down_arrow.png",
    "qlby:/popover/left_arrow.png",
    "qlby:/popover/right_arrow.png",
};

int arrowIndex(Qt::ArrowType direction)
{
    switch (direction) {
    case Qt::UpArrow:
        return 0;
    case Qt::DownArrow:
        return 1;
    case Qt::LeftArrow:
        return 2;
    case Qt::RightArrow:
        return 3;
    default:
        return -1;
    }
}

} // namespace

TanselPopoverWidgetDelegate *TanselPopoverWidgetDelegate::instance()
{
    return s_instance.data();
}

TanselPopoverWidgetDelegate *TanselPopoverWidgetDelegate::install()
{
    if (!s_instance) {
        s_instance = new TanselPopoverWidgetDelegate(QCoreApplication::instance());
        s_instance->reloadThemeImages();
    }
    return s_instance.data();
}

TanselPopoverWidgetDelegate::TanselPopoverWidgetDelegate(QObject *parent)
    : QObject(parent)
{
}

TanselPopoverWidgetDelegate::~TanselPopoverWidgetDelegate() = default;

void TanselPopoverWidgetDelegate::reloadThemeImages()
{
    for (size_t index = 0; index < m_arrows.size(); ++index)
        m_arrows[index] = QPixmap(QString::fromLatin1(kArrowFiles[index]));
}

QPixmap TanselPopoverWidgetDelegate::arrowImage(Qt::ArrowType direction) const
{
    const int index = arrowIndex(direction);
    return index < 0 ? QPixmap() : m_arrows[size_t(index)];
}
