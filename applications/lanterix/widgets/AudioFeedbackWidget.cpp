#include "applications/lanterix/widgets/AudioFeedbackWidget.h"

#include "zephon_core/archive/ObjectChangeSignal.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

AudioFeedbackWidget::AudioFeedbackWidget(bool busChooserEnabled, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_busChooserEnabled(busChooserEnabled)
{
    setWindowTitle(tr("Audio Viewer"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Audio Viewer"), this));
}

void AudioFeedbackWidget::refresh()
{
    // No meters yet: there is nothing to read.
}

void AudioFeedbackWidget::clear()
{
    // No meters yet: there is nothing to empty.
}

void AudioFeedbackWidget::audioBusesChanged(const Archive::ObjectChangeSignal &)
{
    refresh();
}
