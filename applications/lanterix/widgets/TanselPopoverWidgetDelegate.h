#pragma once

// The frame painter of every popover: the popover arrows of the current
// theme ("qlby:/popover/up_arrow.png", "down_arrow.png", "left_arrow.png",
// "right_arrow.png"). Made once and installed process-wide; after a style
// change its theme images are reloaded.
//
// Stand-in: it keeps the arrow images only; painting the popover frame and
// arrows with them is not built.
//
// Thread: GUI. Ownership: a child of the application object; instance()
// turns null when it is destroyed.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QObject>
#include <QtGui/QPixmap>

#include <array>

class LANTERIX_EXPORT TanselPopoverWidgetDelegate : public QObject
{
    Q_OBJECT

public:
    // The installed painter; null before install() and after it is gone.
    static TanselPopoverWidgetDelegate *instance();
    // Makes the painter, loads its theme images and installs it; returns the
    // installed one when it exists. Needs the application object.
    static TanselPopoverWidgetDelegate *install();

    ~TanselPopoverWidgetDelegate() override;

    // Loads the arrow images anew; a missing file gives a null pixmap.
    void reloadThemeImages();
    // The image of the arrow that points `direction` (Qt::UpArrow,
    // Qt::DownArrow, Qt::LeftArrow, Qt::RightArrow); a null pixmap for any
    // other value.
    QPixmap arrowImage(Qt::ArrowType direction) const;

private:
    explicit TanselPopoverWidgetDelegate(QObject *parent);

    // Up, down, left, right.
    std::array<QPixmap, 4> m_arrows;
};
