#include "applications/lanterix/widgets/ToolButtonWithoutMenuArrow.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionToolButton>
#include <QtWidgets/QStylePainter>

ToolButtonWithoutMenuArrow::ToolButtonWithoutMenuArrow(QWidget *parent)
    : QToolButton(parent)
{
}

void ToolButtonWithoutMenuArrow::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.features &= ~QStyleOptionToolButton::HasMenu;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
