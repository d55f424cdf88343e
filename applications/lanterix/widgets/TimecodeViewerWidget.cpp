#include "applications/lanterix/widgets/TimecodeViewerWidget.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TimecodeViewerWidget::TimecodeViewerWidget(bool busChooserEnabled, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_busChooserEnabled(busChooserEnabled)
{
    setWindowTitle(tr("Timecode Viewer"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Timecode Viewer"), this));
}

void TimecodeViewerWidget::refresh()
{
    // No time display yet: there is nothing to read.
}

void TimecodeViewerWidget::clear()
{
    // No time display yet: there is nothing to empty.
}
