// Event steering: a gesture stays with the widget of its first press, a
// wheel turn that scrolled a one-way scroll area stays with its widget until
// the mouse moves or a key arrives, nested wheel events are never redirected,
// and a deleted widget is forgotten.

#include "applications/lanterix/util/EventSteering.h"

#include <gtest/gtest.h>

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <memory>
#include <utility>
#include <vector>

namespace {

QMouseEvent mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    return QMouseEvent(type, QPointF(1, 1), QPointF(1, 1), button, buttons, Qt::NoModifier);
}

QWheelEvent wheel()
{
    return QWheelEvent(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
}

// Records where each event went and accepts it.
struct Recorder
{
    std::vector<std::pair<QObject *, QEvent::Type>> deliveries;
    std::function<void()> during;

    EventSteering::Deliver deliver()
    {
        return [this](QObject *receiver, QEvent *event) {
            deliveries.emplace_back(receiver, event->type());
            event->accept();
            if (during) {
                auto nested = std::exchange(during, nullptr);
                nested();
            }
            return true;
        };
    }
    QObject *lastReceiver() const { return deliveries.back().first; }
};

} // namespace

TEST(EventSteering, GestureStaysWithTheFirstPressedWidget)
{
    QWidget first;
    QWidget second;
    EventSteering steering;
    Recorder recorder;
    const auto deliver = recorder.deliver();

    struct Step
    {
        const char *name;
        QWidget *receiver;
        QMouseEvent event;
        QWidget *expected;
    };
    Step steps[] = {
        {"first press", &first, mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton), &first},
        {"move over another widget", &second, mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton), &first},
        {"second button pressed elsewhere", &second,
         mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton), &first},
        // Only the release that leaves no button down is steered.
        {"one button still down", &second, mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton),
         &second},
        {"last release", &second, mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton), &first},
        {"after the gesture", &second, mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton), &second},
    };
    for (Step &step : steps) {
        SCOPED_TRACE(step.name);
        steering.notify(step.receiver, &step.event, deliver);
        EXPECT_EQ(recorder.lastReceiver(), step.expected);
    }
    EXPECT_EQ(steering.pressWidget(), nullptr);

    // A press widget that is deleted mid-gesture is forgotten.
    auto doomed = std::make_unique<QWidget>();
    QMouseEvent press = mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    steering.notify(doomed.get(), &press, deliver);
    doomed.reset();
    QMouseEvent move = mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    steering.notify(&second, &move, deliver);
    EXPECT_EQ(recorder.lastReceiver(), &second);
}

TEST(EventSteering, WheelStaysWithTheScrolledWidgetUntilMouseOrKey)
{
    // Nothing to scroll: both bars cannot move, so the area counts as one-way.
    QScrollArea area;
    QScrollBar *bar = area.verticalScrollBar();
    QWidget other;
    EventSteering steering;
    Recorder recorder;
    const auto deliver = recorder.deliver();

    QWheelEvent turn = wheel();
    steering.notify(bar, &turn, deliver);
    ASSERT_EQ(steering.wheelWidget(), bar);

    QWheelEvent next = wheel();
    steering.notify(&other, &next, deliver);
    EXPECT_EQ(recorder.lastReceiver(), bar) << "redirected to the scrolled widget";

    // Two wheel events delivered while one is handled go where they were sent.
    QWheelEvent outer = wheel();
    QWheelEvent innerA = wheel();
    QWheelEvent innerB = wheel();
    recorder.during = [&] {
        steering.notify(&other, &innerA, deliver);
        steering.notify(&other, &innerB, deliver);
    };
    steering.notify(&other, &outer, deliver);
    ASSERT_EQ(recorder.deliveries.size(), 5u);
    EXPECT_EQ(recorder.deliveries[2].first, bar) << "the outer one is steered";
    EXPECT_EQ(recorder.deliveries[3].first, &other);
    EXPECT_EQ(recorder.deliveries[4].first, &other);

    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    steering.notify(&other, &key, deliver);
    EXPECT_EQ(steering.wheelWidget(), nullptr) << "a key ends it";
    QWheelEvent afterKey = wheel();
    steering.notify(&other, &afterKey, deliver);
    EXPECT_EQ(recorder.lastReceiver(), &other);

    // A wheel over a plain widget remembers nothing.
    EXPECT_EQ(steering.wheelWidget(), nullptr);
}

TEST(EventSteering, PopoverSeesEventsFirstAndNonWidgetsPassStraight)
{
    EventSteering steering;
    Recorder recorder;
    const auto deliver = recorder.deliver();
    QObject plain;
    QWidget widget;

    int seen = 0;
    steering.setPopoverFilter([&](QObject *, QEvent *event) {
        ++seen;
        return event->type() == QEvent::KeyPress;
    });
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(steering.notify(&widget, &key, deliver));
    EXPECT_TRUE(recorder.deliveries.empty()) << "consumed by the popover";

    QMouseEvent press = mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    steering.notify(&plain, &press, deliver);
    EXPECT_EQ(recorder.lastReceiver(), &plain);
    EXPECT_EQ(steering.pressWidget(), nullptr) << "only widgets are remembered";
    EXPECT_EQ(seen, 2);
}
