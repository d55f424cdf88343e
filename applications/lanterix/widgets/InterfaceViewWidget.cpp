#include "applications/lanterix/widgets/InterfaceViewWidget.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

InterfaceViewWidget::InterfaceViewWidget(TanselAppEngine *engine, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_toolbar(std::make_unique<QWidget>())
{
    setObjectName(QStringLiteral("interfaceView"));
    setWindowTitle(tr("Interface"));
    m_toolbar->setObjectName(QStringLiteral("interfaceViewToolBar"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Interface"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
}

void InterfaceViewWidget::initialise(ProgressHandler *)
{
}

void InterfaceViewWidget::clean(ProgressHandler *)
{
}
