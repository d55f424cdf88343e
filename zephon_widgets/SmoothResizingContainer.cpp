#include "zephon_widgets/SmoothResizingContainer.h"

#include <QtWidgets/QVBoxLayout>

SmoothResizingContainer::SmoothResizingContainer(QWidget *parent)
    : QFrame(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

SmoothResizingContainer::~SmoothResizingContainer() = default;

void SmoothResizingContainer::setWidget(QWidget *widget)
{
    if (widget == m_widget)
        return;
    delete m_widget.data();
    m_widget = widget;
    if (widget)
        layout()->addWidget(widget);
    updateGeometry();
}

QSize SmoothResizingContainer::sizeHint() const
{
    if (!m_widget)
        return QFrame::sizeHint();
    const int frame = 2 * frameWidth();
    return m_widget->sizeHint() + QSize(frame, frame);
}

QSize SmoothResizingContainer::minimumSizeHint() const
{
    if (!m_widget)
        return QFrame::minimumSizeHint();
    const int frame = 2 * frameWidth();
    return m_widget->minimumSizeHint() + QSize(frame, frame);
}
