#include "applications/lanterix/widgets/TimelineViewWidget.h"

#include "zephon_core/util/ScreenScaling.h"

#include <QtWidgets/QScrollBar>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TimelineViewWidget::TimelineViewWidget(TanselAppEngine *engine, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_toolbar(std::make_unique<QWidget>())
{
    setObjectName(QStringLiteral("timelineView"));
    setWindowTitle(tr("Timeline"));
    m_toolbar->setObjectName(QStringLiteral("timelineViewToolBar"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Timeline"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
    m_verticalScrollBar = new QScrollBar(Qt::Vertical, this);
    m_verticalScrollBar->setObjectName(QStringLiteral("timelineVerticalScrollBar"));
    layout->addWidget(m_verticalScrollBar);
}

void TimelineViewWidget::initialise(ProgressHandler *)
{
}

void TimelineViewWidget::clean(ProgressHandler *)
{
}

int TimelineViewWidget::headerHeight() const
{
    return qRound(dpiScaled(48));
}
