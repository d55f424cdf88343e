#include "applications/lanterix/widgets/ControllerLogWidget.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

ControllerLogWidget::ControllerLogWidget(TanselAppEngine *engine, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_engine(engine)
{
    setWindowTitle(tr("Controller Log Viewer"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Controller Log Viewer"), this));
}

void ControllerLogWidget::refresh()
{
    // No controller chooser yet: there is nothing to read.
}

void ControllerLogWidget::clear()
{
    // No controller chooser yet: there is nothing to reset.
}
