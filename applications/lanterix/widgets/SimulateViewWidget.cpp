#include "applications/lanterix/widgets/SimulateViewWidget.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

SimulateViewWidget::SimulateViewWidget(TanselAppEngine *engine, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_toolbar(std::make_unique<QWidget>())
{
    setObjectName(QStringLiteral("simulateView"));
    setWindowTitle(tr("Simulate"));
    m_toolbar->setObjectName(QStringLiteral("simulateViewToolBar"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Simulate"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
}

void SimulateViewWidget::initialise(ProgressHandler *)
{
}

void SimulateViewWidget::clean(ProgressHandler *)
{
}
