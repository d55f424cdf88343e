#pragma once

// The application-wide steering of mouse and wheel events, run by the
// application object's notify for every event:
//  - all mouse events of one press-and-release gesture reach the widget that
//    got the first press, wherever the pointer goes meanwhile;
//  - once a wheel turn has scrolled a widget inside a scroll area that can
//    scroll one way only, further wheel events keep going to that widget
//    until the mouse moves or a key or focus event arrives, so an inner
//    widget passing under the pointer does not take over the scrolling.
// An open popover sees every event first and may consume it.
//
// Thread: GUI. Ownership: held by the application object; the remembered
// widgets are guarded, so a deleted one counts as absent.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>

class QEvent;
class QObject;

class LANTERIX_EXPORT EventSteering
{
public:
    // Delivers `event` to `receiver` the normal way; its result is notify's.
    using Deliver = std::function<bool(QObject *receiver, QEvent *event)>;
    // The open popover's look at an event; true when it consumed it.
    using PopoverFilter = std::function<bool(QObject *receiver, QEvent *event)>;

    void setPopoverFilter(PopoverFilter filter) { m_popoverFilter = std::move(filter); }

    // Steers one event and delivers it through `deliver`.
    bool notify(QObject *receiver, QEvent *event, const Deliver &deliver);

    [[nodiscard]] QWidget *pressWidget() const { return m_pressWidget; }
    [[nodiscard]] QWidget *wheelWidget() const { return m_wheelWidget; }

private:
    void rememberWheelTarget(QWidget *widget);

    PopoverFilter m_popoverFilter;
    QPointer<QWidget> m_pressWidget;
    QPointer<QWidget> m_wheelWidget;
    int m_wheelNesting = 0;
};
