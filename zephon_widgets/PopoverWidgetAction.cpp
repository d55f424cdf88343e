#include "zephon_widgets/PopoverWidgetAction.h"

#include <QtCore/QEvent>
#include <QtGui/QCursor>
#include <QtWidgets/QFrame>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace {

// Hands the content back when the popup closes (a click outside, Escape or
// close()), so the frame never deletes what it does not own.
class PopoverFrame : public QFrame
{
public:
    explicit PopoverFrame(std::function<void()> onHide)
        : QFrame(nullptr, Qt::Popup)
        , m_onHide(std::move(onHide))
    {
        setFrameShape(QFrame::StyledPanel);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void hideEvent(QHideEvent *event) override
    {
        QFrame::hideEvent(event);
        m_onHide();
    }

private:
    std::function<void()> m_onHide;
};

} // namespace

PopoverWidgetAction::PopoverWidgetAction(QWidget *content, QObject *parent)
    : QAction(parent)
    , m_content(content)
{
    connect(this, &QAction::triggered, this, [this] { showPopover(triggeringButton()); });
}

PopoverWidgetAction::~PopoverWidgetAction()
{
    takeBackContent();
}

QWidget *PopoverWidgetAction::popup() const
{
    return m_frame && m_frame->isVisible() ? m_frame.get() : nullptr;
}

QWidget *PopoverWidgetAction::triggeringButton() const
{
    QWidget *first = nullptr;
    for (QObject *object : associatedObjects()) {
        auto *button = qobject_cast<QToolButton *>(object);
        if (!button || !button->isVisible())
            continue;
        if (button->isDown() || button->underMouse())
            return button;
        if (!first)
            first = button;
    }
    return first;
}

void PopoverWidgetAction::showPopover(QWidget *anchor)
{
    if (!m_content)
        return;
    if (!m_frame)
        m_frame = std::make_unique<PopoverFrame>([this] { takeBackContent(); });
    if (m_content->parentWidget() != m_frame.get()) {
        m_frame->layout()->addWidget(m_content);
        m_content->show();
    }
    m_frame->adjustSize();
    const QPoint at = anchor ? anchor->mapToGlobal(QPoint(0, anchor->height())) : QCursor::pos();
    m_frame->move(at);
    m_frame->show();
}

void PopoverWidgetAction::takeBackContent()
{
    if (!m_frame || !m_content || m_content->parentWidget() != m_frame.get())
        return;
    m_frame->layout()->removeWidget(m_content);
    m_content->hide();
    m_content->setParent(nullptr);
}
