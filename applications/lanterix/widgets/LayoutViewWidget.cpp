#include "applications/lanterix/widgets/LayoutViewWidget.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

LayoutViewWidget::LayoutViewWidget(TanselAppEngine *engine, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_toolbar(std::make_unique<QWidget>())
{
    setObjectName(QStringLiteral("layoutView"));
    setWindowTitle(tr("Layout"));
    m_toolbar->setObjectName(QStringLiteral("layoutViewToolBar"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Layout"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
}

void LayoutViewWidget::initialise(ProgressHandler *)
{
}

void LayoutViewWidget::clean(ProgressHandler *)
{
}
