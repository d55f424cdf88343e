#pragma once

// An action that opens a content widget as a popup under the tool button
// that triggered it (at the mouse pointer when no tool button shows the
// action). The popup is a frame of its own; the content is moved into it
// while it is open and handed back (without a parent) when it closes.
//
// Stand-in: a plain popup frame. It lacks the popover's arrow and frame
// painting, its sizing to the screen and the process-wide event handling of
// the open popover.
//
// Thread: GUI. Ownership: the action is a child of `parent`; the content is
// not owned and may be destroyed before the action (it is watched).

#include "zephon_widgets/ZephonWidgetsGlobal.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>

#include <memory>

class QFrame;
class QWidget;

class ZEPHON_WIDGETS_EXPORT PopoverWidgetAction : public QAction
{
    Q_OBJECT

public:
    // `content` may be null (the action then opens nothing).
    PopoverWidgetAction(QWidget *content, QObject *parent);
    ~PopoverWidgetAction() override;

    QWidget *content() const { return m_content; }
    // The open popup frame; null while the popover is closed.
    QWidget *popup() const;
    // Opens the content under `anchor` (at the mouse pointer when null);
    // nothing without content. An open popover is moved, not reopened.
    void showPopover(QWidget *anchor);

private:
    // The tool button that shows this action and was just pressed, else the
    // first visible one; null when none.
    QWidget *triggeringButton() const;
    void takeBackContent();

    QPointer<QWidget> m_content;
    std::unique_ptr<QFrame> m_frame;
};
