#pragma once

// A layer that shows a picture file inside its rectangle, placed by a fit
// mode. Thread: GUI.
//
// The picture rectangle is where the picture is drawn:
//   0 natural size, at the top-left of rect();
//   1 (FitInside) scaled to fit inside rect(), aspect kept, centred;
//   2 (FitCover) scaled to cover rect(), aspect kept, centred (the compositor
//     clips what lies outside rect());
//   3 (FitStretch) rect() itself;
//   any other mode: nothing.
// Without a loaded picture, modes 0 to 2 give no picture rectangle.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/CompositableLayer.h"
#include "zephon_core/util/RectFitting.h"

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QPixmap>

class ZEPHON_CORE_EXPORT ImageLayer : public CompositableLayer
{
    Q_OBJECT

public:
    enum FitModeValue : int { FitNatural = 0 }; // 1 to 3 are RectFitting's FitMode

    ImageLayer();
    ~ImageLayer() override;

    // Mode 0: rect() cut to the picture's size at its top-left; modes 1 to 3:
    // the picture rectangle; any other mode: a null rectangle.
    QRectF boundingRect() const override;
    // Draws the picture into the picture rectangle (rounded to whole pixels).
    void paint(QPainter *painter) override;

    QString path() const { return m_path; }
    QRect clipRect() const { return m_clipRect; }
    QPixmap pixmap() const { return m_pixmap; }
    // Invalid (-1 x -1) while no picture is loaded.
    QSize imageSize() const { return m_imageSize; }

    // setImage(path, clipRect()).
    void setImage(const QString &path);
    // Loads the picture at `path`, only its `clipRect` part unless that is
    // null; the format is taken from the file's content. Nothing happens when
    // both equal the current ones. A missing file empties the layer (null
    // pixmap, invalid size); an undecodable one leaves a null pixmap. Either
    // way the change is announced and nothing is reported.
    void setImage(const QString &path, const QRect &clipRect);

    int fitMode() const { return m_fitMode; }
    // Emits the old bounding rectangle united with the new one, unless the two
    // are equal.
    void setFitMode(int mode);

private:
    QRectF pictureRect() const;
    void load();

    QString m_path;
    QRect m_clipRect;
    QPixmap m_pixmap;
    QSize m_imageSize{-1, -1};
    int m_fitMode = FitNatural;
};
