#include "applications/lanterix/widgets/PatchViewWidget.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

PatchViewWidget::PatchViewWidget(TanselAppEngine *engine, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_toolbar(std::make_unique<QWidget>())
{
    setObjectName(QStringLiteral("patchView"));
    setWindowTitle(tr("Patch"));
    m_toolbar->setObjectName(QStringLiteral("patchViewToolBar"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Patch"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
}

void PatchViewWidget::initialise(ProgressHandler *)
{
}

void PatchViewWidget::clean(ProgressHandler *)
{
}
