#include "applications/lanterix/widgets/RebuildProgressAction.h"

#include "applications/lanterix/widgets/RebuildProgressWidget.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QTimeLine>
#include <QtCore/QTimer>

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
