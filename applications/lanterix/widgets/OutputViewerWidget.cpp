#include "applications/lanterix/widgets/OutputViewerWidget.h"

#include "zephon_core/archive/ArrayChangeSignal.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

OutputViewerWidget::OutputViewerWidget(UniverseModel *universes, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_universes(universes)
{
    setWindowTitle(tr("Output Viewer"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Output Viewer"), this));
}

void OutputViewerWidget::refresh()
{
    // No level display yet: there is nothing to read.
}

void OutputViewerWidget::clear()
{
    // No level display yet: there is nothing to empty.
}

void OutputViewerWidget::universesChanged(const Archive::ArrayChangeSignal &)
{
    refresh();
}
