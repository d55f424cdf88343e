#include "applications/lanterix/widgets/ProjectViewWidget.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

ProjectViewWidget::ProjectViewWidget(TanselAppEngine *engine, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
    , m_toolbar(std::make_unique<QWidget>())
{
    setObjectName(QStringLiteral("projectView"));
    setWindowTitle(tr("Project"));
    m_toolbar->setObjectName(QStringLiteral("projectViewToolBar"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Project"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName(QStringLiteral("projectFolderLabel"));
    layout->addWidget(m_folderLabel);
}

void ProjectViewWidget::initialise(ProgressHandler *)
{
}

void ProjectViewWidget::clean(ProgressHandler *)
{
}
