#pragma once

// One layer of a LayerCompositor stack: a rectangle in scene coordinates,
// visibility, opacity and composition mode, and the painting of its content.
// Thread: GUI. Layers are shared (std::shared_ptr) between their creator and
// the compositor, so they have no QObject parent.
//
// Every change that alters what the layer shows emits invalidated() with the
// scene area that must be repainted; setters that change nothing emit nothing.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QObject>
#include <QtCore/QRectF>
#include <QtGui/QPainter>

class ZEPHON_CORE_EXPORT CompositableLayer : public QObject
{
    Q_OBJECT

public:
    CompositableLayer();
    ~CompositableLayer() override;

    // The area the layer paints, in scene coordinates; rect() by default.
    virtual QRectF boundingRect() const;
    // Paints the content. The compositor has already set the clip (the layer's
    // rectangle within the exposed area), the opacity and the composition mode.
    virtual void paint(QPainter *painter) = 0;

    QRectF rect() const { return m_rect; }
    // Emits the old bounding rectangle united with the new one.
    void setRect(const QRectF &rect);
    // Changes only the size of rect(); its top-left stays.
    void setSize(const QSizeF &size);

    bool isVisible() const { return m_visible; }
    // Emits boundingRect().
    void setVisible(bool visible);

    double opacity() const { return m_opacity; }
    // 0.0 (never painted) to 1.0; values outside are taken to the nearer end,
    // a NaN as 0.0. Emits boundingRect().
    void setOpacity(double opacity);

    QPainter::CompositionMode compositionMode() const { return m_compositionMode; }
    // Emits rect().
    void setCompositionMode(QPainter::CompositionMode mode);

Q_SIGNALS:
    void invalidated(const QRectF &rect);

protected:
    // For layer classes whose own state changes move the bounding rectangle:
    // emits `before` united with the current boundingRect().
    void invalidateChange(const QRectF &before);

private:
    QRectF m_rect;
    bool m_visible = true;
    double m_opacity = 1.0;
    QPainter::CompositionMode m_compositionMode = QPainter::CompositionMode_SourceOver;
};
