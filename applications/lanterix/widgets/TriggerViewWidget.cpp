#include "applications/lanterix/widgets/TriggerViewWidget.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TriggerViewWidget::TriggerViewWidget(TanselAppEngine *engine, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_toolbar(std::make_unique<QWidget>())
{
    setObjectName(QStringLiteral("triggerView"));
    setWindowTitle(tr("Trigger"));
    m_toolbar->setObjectName(QStringLiteral("triggerViewToolBar"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Trigger"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
}

void TriggerViewWidget::initialise(ProgressHandler *)
{
}

void TriggerViewWidget::clean(ProgressHandler *)
{
}
