#pragma once

// One top-level window of the design program. The first (primary) window
// has no parent and lives from launch to exit; every further window is a
// child of the primary one, made when a view is pulled out of a window's
// tab bar. The window is a frame only: TanselGUI builds its content, moves
// views in and out of it, names it and handles its closing (it filters the
// window's events). The window itself accepts project files dropped on it
// and carries the window-wide shortcuts.
//
// Thread: GUI. Ownership: TanselGUI deletes windows; the progress overlay is
// a child.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QWidget>

class ProgressOverlayWidget;
class QMimeData;

class LANTERIX_EXPORT TanselWindow : public QWidget
{
    Q_OBJECT

public:
    // `parent`: null for the primary window, else the primary window.
    explicit TanselWindow(QWidget *parent = nullptr);

    ProgressOverlayWidget *progressOverlay() const { return m_progressOverlay; }

    // The local path of the first URL of a drop, empty when it has none.
    [[nodiscard]] static QString droppedProjectPath(const QMimeData *data);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    ProgressOverlayWidget *m_progressOverlay;
};
