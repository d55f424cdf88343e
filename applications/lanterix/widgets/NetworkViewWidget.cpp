#include "applications/lanterix/widgets/NetworkViewWidget.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {
QAction *s_uploadAction = nullptr;
}

NetworkViewWidget::NetworkViewWidget(TanselAppEngine *engine, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_toolbar(std::make_unique<QWidget>())
{
    setObjectName(QStringLiteral("networkView"));
    setWindowTitle(tr("Network"));
    m_toolbar->setObjectName(QStringLiteral("networkViewToolBar"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Network"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
    s_uploadAction = new QAction(tr("Upload"), this);
    s_uploadAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
}

void NetworkViewWidget::initialise(ProgressHandler *)
{
}

void NetworkViewWidget::clean(ProgressHandler *)
{
}

QAction *NetworkViewWidget::uploadAction()
{
    return s_uploadAction;
}

NetworkViewWidget::~NetworkViewWidget()
{
    if (s_uploadAction && s_uploadAction->parent() == this)
        s_uploadAction = nullptr;
}
