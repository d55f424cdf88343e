#include "zephon_core/util/ImageLayer.h"


#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QImageReader>

ImageLayer::ImageLayer() = default;

ImageLayer::~ImageLayer() = default;

QRectF ImageLayer::pictureRect() const
{
    switch (m_fitMode) {
    case FitNatural:
    case FitInside:
    case FitCover: {
        if (m_imageSize.isEmpty())
            return {};
        // Natural size starts at the top-left of rect(), so that painting
        // agrees with boundingRect() wherever the rectangle lies.
        QRectF picture(rect().topLeft(), QSizeF(m_imageSize));
        if (m_fitMode != FitNatural)
            fitRectF(rect(), m_fitMode, picture);
        return picture;
    }
    case FitStretch:
        return rect();
    default:
        return {};
    }
}

QRectF ImageLayer::boundingRect() const
{
    if (m_fitMode == FitNatural)
        return pictureRect().intersected(rect());
    return pictureRect();
}

void ImageLayer::paint(QPainter *painter)
{
    if (m_pixmap.isNull())
        return;
    const QRectF target = pictureRect();
    if (target.isEmpty())
        return;
    painter->drawPixmap(target.toRect(), m_pixmap);
}

void ImageLayer::setImage(const QString &path)
{
    setImage(path, m_clipRect);
}

void ImageLayer::setImage(const QString &path, const QRect &clipRect)
{
    // Exact text comparison: two spellings of one file count as a change.
    if (path.compare(m_path, Qt::CaseSensitive) == 0 && clipRect == m_clipRect)
        return;
    const QRectF before = boundingRect();
    m_path = path;
    m_clipRect = clipRect;
    load();
    invalidateChange(before);
}

void ImageLayer::load()
{
    if (m_path.isEmpty() || !QFileInfo(m_path).isFile()) {
        m_pixmap = QPixmap();
        m_imageSize = QSize(-1, -1);
        return;
    }
    QImageReader reader(m_path);
    reader.setDecideFormatFromContent(true);
    if (!m_clipRect.isNull())
        reader.setClipRect(m_clipRect);
    const QImage image = reader.read();
    m_pixmap = QPixmap::fromImage(image);
    m_imageSize = m_pixmap.isNull() ? QSize(-1, -1) : m_pixmap.size();
}

void ImageLayer::setFitMode(int mode)
{
    if (mode == m_fitMode)
        return;
    const QRectF before = boundingRect();
    m_fitMode = mode;
    const QRectF after = boundingRect();
    if (after != before)
        Q_EMIT invalidated(before.united(after));
}
