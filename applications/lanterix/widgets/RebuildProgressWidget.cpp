#include "applications/lanterix/widgets/RebuildProgressWidget.h"

#include "applications/lanterix/widgets/RebuildProgressAction.h"
#include "components/lx_engine/programming/presets/TimelineBuilder.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionToolButton>
#include <QtWidgets/QToolTip>

RebuildProgressWidget::RebuildProgressWidget(QWidget *parent)
    : QWidget(parent)
{
}

void RebuildProgressWidget::setAngle(int angle)
{
    m_angle = angle;
    update();
}

QSize RebuildProgressWidget::sizeHint() const
{
    if (!m_sizeHint.isValid()) {
        QStyleOptionToolButton option;
        option.initFrom(this);
        m_sizeHint = style()->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(24, 24), this);
    }
    return m_sizeHint;
}

QString RebuildProgressWidget::tasksRemainingText(int count)
{
    if (count == 1)
        return RebuildProgressAction::tr("1 task remaining");
    return RebuildProgressAction::tr("%1 tasks remaining").arg(count);
}

bool RebuildProgressWidget::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), tasksRemainingText(TimelineBuilder::pendingCount()), this, rect());
        return true;
    }
    return QWidget::event(event);
}

void RebuildProgressWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().link(), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int start = (7200 - m_angle) % RebuildProgressAction::kFullCircle;
    painter.drawArc(QRect(4, 4, 24, 24), start, RebuildProgressAction::kFullCircle / 4);
}
