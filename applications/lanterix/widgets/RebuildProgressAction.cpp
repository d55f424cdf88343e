#include "applications/lanterix/widgets/RebuildProgressAction.h"

#include "components/lx_engine/programming/presets/TimelineBuilder.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QTimeLine>
#include <QtCore/QTimer>
#include <QtGui/QHelpEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionToolButton>
#include <QtWidgets/QToolTip>

RebuildProgressAction::RebuildProgressAction(QObject *parent)
    : QWidgetAction(parent)
    , m_showTimer(new QTimer(this))
    , m_timeLine(new QTimeLine(kTurnMs, this))
{
    m_showTimer->setSingleShot(true);
    m_showTimer->setInterval(kShowDelayMs);
    connect(m_showTimer, &QTimer::timeout, this, [this] { setVisible(true); });

    m_timeLine->setLoopCount(0);
    m_timeLine->setFrameRange(0, kFullCircle);
    m_timeLine->setEasingCurve(QEasingCurve::Linear);

    setVisible(false);
    connect(this, &QAction::changed, this, &RebuildProgressAction::updateSpin);
}

void RebuildProgressAction::setBusy(bool busy)
{
    if (!busy) {
        m_showTimer->stop();
        setVisible(false);
    } else if (!m_showTimer->isActive()) {
        m_showTimer->start();
    }
}

void RebuildProgressAction::updateSpin()
{
    const bool running = m_timeLine->state() == QTimeLine::Running;
    if (isVisible() && !running)
        m_timeLine->start();
    else if (!isVisible() && running)
        m_timeLine->stop();
}

QWidget *RebuildProgressAction::createWidget(QWidget *parent)
{
    auto *widget = new RebuildProgressWidget(parent);
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    widget->setToolTip(tr("Rebuilding programming..."));
    connect(m_timeLine, &QTimeLine::frameChanged, widget, &RebuildProgressWidget::setAngle);
    return widget;
}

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
