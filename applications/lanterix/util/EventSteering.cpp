#include "applications/lanterix/util/EventSteering.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>

namespace {

// A bar that is missing or has nowhere to go.
bool cannotMove(const QScrollBar *bar)
{
    return !bar || bar->maximum() == bar->minimum();
}

} // namespace

bool EventSteering::notify(QObject *receiver, QEvent *event, const Deliver &deliver)
{
    if (m_popoverFilter && m_popoverFilter(receiver, event))
        return true;
    if (!receiver->isWidgetType())
        return deliver(receiver, event);

    auto *widget = static_cast<QWidget *>(receiver);
    QObject *target = receiver;
    bool wheel = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() == Qt::MouseButtons(mouse->button()))
            m_pressWidget = widget;
        else if (m_pressWidget)
            target = m_pressWidget;
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() == Qt::NoButton && m_pressWidget) {
            target = m_pressWidget;
            m_pressWidget = nullptr;
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_pressWidget)
            target = m_pressWidget;
        m_wheelWidget = nullptr;
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
        m_wheelWidget = nullptr;
        break;
    case QEvent::Wheel:
        wheel = true;
        if (++m_wheelNesting == 1 && m_wheelWidget)
            target = m_wheelWidget;
        break;
    case QEvent::DragEnter:
        m_pressWidget = nullptr;
        break;
    default:
        break;
    }

    if (!wheel)
        return deliver(target, event);

    // The count must come down whatever the delivery does.
    struct NestingGuard
    {
        int &nesting;
        ~NestingGuard() { --nesting; }
    } guard{m_wheelNesting};
    const bool result = deliver(target, event);
    if (event->isAccepted() && target->isWidgetType())
        rememberWheelTarget(static_cast<QWidget *>(target));
    return result;
}

void EventSteering::rememberWheelTarget(QWidget *widget)
{
    QWidget *behind = nullptr;
    if (qobject_cast<QScrollBar *>(widget)) {
        if (!widget->parentWidget())
            return;
        behind = widget->parentWidget()->parentWidget();
    } else {
        behind = widget->focusProxy();
    }
    const auto *area = qobject_cast<QAbstractScrollArea *>(behind);
    if (!area)
        return;
    if (cannotMove(area->horizontalScrollBar()) || cannotMove(area->verticalScrollBar()))
        m_wheelWidget = widget;
}
