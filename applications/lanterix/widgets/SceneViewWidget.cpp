#include "applications/lanterix/widgets/SceneViewWidget.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

SceneViewWidget::SceneViewWidget(TanselAppEngine *engine, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_toolbar(std::make_unique<QWidget>())
{
    setObjectName(QStringLiteral("sceneView"));
    setWindowTitle(tr("Scene"));
    m_toolbar->setObjectName(QStringLiteral("sceneViewToolBar"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Scene"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
}

void SceneViewWidget::initialise(ProgressHandler *)
{
}

void SceneViewWidget::clean(ProgressHandler *)
{
}
