#include "zephon_core/util/RectFitting.h"

namespace {

template <class Rect>
void fit(const Rect &frame, int mode, Rect &rect)
{
    switch (mode) {
    case FitInside:
        rect.setSize(rect.size().scaled(frame.size(), Qt::KeepAspectRatio));
        break;
    case FitCover:
        rect.setSize(rect.size().scaled(frame.size(), Qt::KeepAspectRatioByExpanding));
        break;
    case FitStretch:
        rect = frame;
        break;
    default:
        break;
    }
    rect.moveCenter(frame.center());
}

} // namespace

void fitRect(const QRect &frame, int mode, QRect &rect)
{
    fit(frame, mode, rect);
}

void fitRectF(const QRectF &frame, int mode, QRectF &rect)
{
    fit(frame, mode, rect);
}
