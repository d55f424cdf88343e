#pragma once

// A stack of layers painted in order (the first at the bottom) into the part
// of a scene that needs repainting. Thread: GUI. The compositor shares
// ownership of its layers with whoever created them and keeps them until it
// is destroyed.
//
// A scene listens to the compositor only: every layer's invalidated() is
// passed on as the compositor's.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/CompositableLayer.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QRectF>

#include <memory>
#include <utility>

class QPainter;

class ZEPHON_CORE_EXPORT LayerCompositor : public QObject
{
    Q_OBJECT

public:
    explicit LayerCompositor(QObject *parent);
    ~LayerCompositor() override;

    // Makes a layer of class `Layer` from `args`, puts it on top of the stack
    // and emits its rectangle when that is not empty.
    template <class Layer, class... Args>
    std::shared_ptr<Layer> addLayer(Args &&...args)
    {
        auto layer = std::make_shared<Layer>(std::forward<Args>(args)...);
        adopt(layer);
        return layer;
    }

    const QList<std::shared_ptr<CompositableLayer>> &layers() const { return m_layers; }

    // The union of every layer's rect(), hidden layers included; null without
    // layers.
    QRectF boundingRect() const;

    // Paints the visible layers of non-zero opacity that meet `exposed`, each
    // clipped to its rectangle within `exposed`, with its own opacity and
    // composition mode. The painter's state is the same afterwards.
    void paint(QPainter *painter, const QRectF &exposed) const;

Q_SIGNALS:
    void invalidated(const QRectF &rect);

private:
    void adopt(std::shared_ptr<CompositableLayer> layer);

    QList<std::shared_ptr<CompositableLayer>> m_layers;
};
