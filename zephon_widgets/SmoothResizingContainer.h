#pragma once

// A frame that holds one content widget and takes its size hint from it, so
// a popover that shows it follows the content's size.
//
// Stand-in: the size hint follows the content at once; the smooth
// (animated) change of the size hint is left out.
//
// Thread: GUI. Ownership: the content becomes a child of the container.

#include "zephon_widgets/ZephonWidgetsGlobal.h"

#include <QtCore/QPointer>
#include <QtWidgets/QFrame>

class ZEPHON_WIDGETS_EXPORT SmoothResizingContainer : public QFrame
{
    Q_OBJECT

public:
    explicit SmoothResizingContainer(QWidget *parent = nullptr);
    ~SmoothResizingContainer() override;

    // Takes `widget` as the content (null: none). A previous content is
    // deleted.
    void setWidget(QWidget *widget);
    QWidget *widget() const { return m_widget; }

    // The content's size hint plus the frame; the frame's own when empty.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QPointer<QWidget> m_widget;
};
