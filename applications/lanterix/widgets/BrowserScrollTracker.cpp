#include "applications/lanterix/widgets/BrowserScrollTracker.h"

#include <QtWidgets/QAbstractSlider>

BrowserScrollTracker::BrowserScrollTracker(QObject *parent)
    : QObject(parent)
{
}

// Every connection has this object as sender, receiver or context, so QObject
// drops them all.
BrowserScrollTracker::~BrowserScrollTracker() = default;

void BrowserScrollTracker::track(QAbstractSlider *slider)
{
    if (!slider || isTracked(slider))
        return;
    slider->setValue(m_value);
    Connections connections;
    connections.fromSlider = connect(slider, &QAbstractSlider::valueChanged, this, &BrowserScrollTracker::sliderMoved);
    connections.toSlider = connect(this, &BrowserScrollTracker::valueChanged, slider, &QAbstractSlider::setValue);
    // A slider destroyed while tracked must not be touched again.
    connections.destroyed = connect(slider, &QObject::destroyed, this, [this, slider] { m_sliders.erase(slider); });
    m_sliders.emplace(slider, connections);
}

void BrowserScrollTracker::untrack(QAbstractSlider *slider)
{
    const auto found = m_sliders.find(slider);
    if (found == m_sliders.end())
        return;
    disconnect(found->second.fromSlider);
    disconnect(found->second.toSlider);
    disconnect(found->second.destroyed);
    m_sliders.erase(found);
}

void BrowserScrollTracker::setRange(int minimum, int maximum)
{
    for (const auto &entry : m_sliders) {
        entry.first->setRange(minimum, maximum);
        entry.first->setValue(m_value);
    }
}

void BrowserScrollTracker::setPageStep(int step)
{
    for (const auto &entry : m_sliders)
        entry.first->setPageStep(step);
}

void BrowserScrollTracker::setSingleStep(int step)
{
    for (const auto &entry : m_sliders)
        entry.first->setSingleStep(step);
}

void BrowserScrollTracker::sliderMoved(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged(value);
}
