#include "zephon_core/util/LayerCompositor.h"

#include <QtGui/QPainter>

LayerCompositor::LayerCompositor(QObject *parent) : QObject(parent) {}

LayerCompositor::~LayerCompositor() = default;

void LayerCompositor::adopt(std::shared_ptr<CompositableLayer> layer)
{
    connect(layer.get(), &CompositableLayer::invalidated, this, &LayerCompositor::invalidated);
    const QRectF rect = layer->rect();
    m_layers.append(std::move(layer));
    if (!rect.isEmpty())
        Q_EMIT invalidated(rect);
}

QRectF LayerCompositor::boundingRect() const
{
    QRectF bounds;
    for (const auto &layer : m_layers)
        bounds = bounds.united(layer->rect());
    return bounds;
}

void LayerCompositor::paint(QPainter *painter, const QRectF &exposed) const
{
    painter->save();
    for (const auto &layer : m_layers) {
        if (!layer->isVisible() || layer->opacity() == 0.0)
            continue;
        if (!exposed.intersects(layer->rect()))
            continue;
        painter->setClipRect(exposed.intersected(layer->rect()), Qt::ReplaceClip);
        painter->setOpacity(layer->opacity());
        painter->setCompositionMode(layer->compositionMode());
        layer->paint(painter);
    }
    painter->restore();
}
