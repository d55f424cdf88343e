#include "applications/lanterix/widgets/DaliViewWidget.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

DaliViewWidget::DaliViewWidget(TanselAppEngine *engine, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_toolbar(std::make_unique<QWidget>())
{
    setObjectName(QStringLiteral("daliView"));
    setWindowTitle(tr("DALI"));
    m_toolbar->setObjectName(QStringLiteral("daliViewToolBar"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("DALI"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
    m_browserHeader = std::make_unique<QWidget>();
    m_browserHeader->setObjectName(QStringLiteral("daliViewBrowserHeader"));
}

void DaliViewWidget::initialise(ProgressHandler *)
{
}

void DaliViewWidget::clean(ProgressHandler *)
{
}

void DaliViewWidget::setMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged(mode);
}
