#pragma once

// A background image of a layout (array 51): a project resource drawn at a
// position and scale, optionally cropped or fitted to the layout.
//
// Stored form (every version): QUuid resource, QString path, double scale,
// QPointF position, QRectF crop, int8 fit mode.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>

class LX_ENGINE_EXPORT BackgroundElement : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 460;
    static constexpr Archive::ArrayId kArrayId = 51;
    // The scale the editor gives an element made from an image file, and
    // that the load migrations give the backgrounds of older layouts.
    static constexpr double kImageFileScale = 10.0;

    const QUuid &resource() const { return m_resource; }
    void setResource(const QUuid &resource) { m_resource = resource; }
    const QString &path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    // Layout units per image pixel.
    double scale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale; }
    // Top-left corner on the layout.
    const QPointF &position() const { return m_position; }
    void setPosition(const QPointF &position) { m_position = position; }
    // In image pixels; a null rectangle means the whole image.
    const QRectF &crop() const { return m_crop; }
    void setCrop(const QRectF &crop) { m_crop = crop; }
    // 0 draws the image at its pixel size times the scale; other values fit
    // it to the layout (the plan's background layer chooses how).
    quint8 fitMode() const { return m_fitMode; }
    void setFitMode(quint8 mode) { m_fitMode = mode; }

    // The rectangle the element covers on the layout for an image of
    // `imageSize` pixels: at its position, the cropped size times the scale
    // (times 1 on the canvas layout of a video controller, `isCanvas`).
    QRectF extent(const QSizeF &imageSize, bool isCanvas) const;

    // Throws the stream's std::runtime_error on short or damaged input.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Field by field (the object id is not compared).
    friend LX_ENGINE_EXPORT bool operator==(const BackgroundElement &a, const BackgroundElement &b);

private:
    QUuid m_resource;
    QString m_path;
    double m_scale = 1.0;
    QPointF m_position;
    QRectF m_crop;
    quint8 m_fitMode = 0;
};
