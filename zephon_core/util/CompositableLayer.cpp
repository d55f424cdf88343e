#include "zephon_core/util/CompositableLayer.h"

#include <algorithm>
#include <cmath>

CompositableLayer::CompositableLayer() = default;

CompositableLayer::~CompositableLayer() = default;

QRectF CompositableLayer::boundingRect() const
{
    return m_rect;
}

void CompositableLayer::invalidateChange(const QRectF &before)
{
    Q_EMIT invalidated(before.united(boundingRect()));
}

void CompositableLayer::setRect(const QRectF &rect)
{
    if (rect == m_rect)
        return;
    const QRectF before = boundingRect();
    m_rect = rect;
    invalidateChange(before);
}

void CompositableLayer::setSize(const QSizeF &size)
{
    if (size == m_rect.size())
        return;
    setRect(QRectF(m_rect.topLeft(), size));
}

void CompositableLayer::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    Q_EMIT invalidated(boundingRect());
}

void CompositableLayer::setOpacity(double opacity)
{
    const double bounded = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
    if (bounded == m_opacity)
        return;
    m_opacity = bounded;
    Q_EMIT invalidated(boundingRect());
}

void CompositableLayer::setCompositionMode(QPainter::CompositionMode mode)
{
    if (mode == m_compositionMode)
        return;
    m_compositionMode = mode;
    Q_EMIT invalidated(m_rect);
}
