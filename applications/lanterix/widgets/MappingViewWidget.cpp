#include "applications/lanterix/widgets/MappingViewWidget.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

MappingViewWidget::MappingViewWidget(TanselAppEngine *engine, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_toolbar(std::make_unique<QWidget>())
{
    setObjectName(QStringLiteral("mappingView"));
    setWindowTitle(tr("Mapping"));
    m_toolbar->setObjectName(QStringLiteral("mappingViewToolBar"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Mapping"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
    m_browserHeader = std::make_unique<QWidget>();
    m_browserHeader->setObjectName(QStringLiteral("mappingViewBrowserHeader"));
}

void MappingViewWidget::initialise(ProgressHandler *)
{
}

void MappingViewWidget::clean(ProgressHandler *)
{
}

void MappingViewWidget::setMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged(mode);
}
