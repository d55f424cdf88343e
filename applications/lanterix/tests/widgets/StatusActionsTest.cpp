// The state actions of the main tool bar: the "Saved" note, the rebuild
// indicator and the cloud state. Time is driven by firing the actions' own
// timers; nothing waits.

#include "applications/common/comms/CloudConnection.h"
#include "applications/lanterix/widgets/CloudLoginAction.h"
#include "applications/lanterix/widgets/MainToolbar.h"
#include "applications/lanterix/widgets/RebuildProgressAction.h"
#include "applications/lanterix/widgets/RebuildProgressWidget.h"
#include "applications/lanterix/widgets/SaveNotificationAction.h"
#include "components/lx_engine/programming/presets/TimelineBuilder.h"

#include <QtCore/QTimeLine>
#include <QtCore/QTimer>
#include <QtGui/QHelpEvent>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolTip>

#include <gtest/gtest.h>

namespace {

// A timer's time is up: what its timeout would do, at once.
void fire(QTimer *timer)
{
    ASSERT_TRUE(timer->isActive()) << "the timer was not running";
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

} // namespace

TEST(SaveNotificationAction, ShowsSavedForOneSecondAfterEachSave)
{
    MainToolbar toolbar;
    auto *action = new SaveNotificationAction(&toolbar);
    toolbar.addAction(action);
    toolbar.show();
    auto *label = qobject_cast<QLabel *>(toolbar.widgetForAction(action));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Saved"));
    EXPECT_FALSE(action->isVisible());
    EXPECT_FALSE(label->isVisible());

    action->notifySaved();
    EXPECT_TRUE(label->isVisible());
    QTimer *timer = action->hideTimer();
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 1000);

    // A second save within the second starts the second again: the note
    // stays until the timer that the later save started runs out.
    action->notifySaved();
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(label->isVisible());
    fire(timer);
    EXPECT_FALSE(action->isVisible());
    EXPECT_FALSE(label->isVisible());

    action->notifySaved();
    EXPECT_TRUE(label->isVisible()) << "every save shows it again";
}

class RebuildProgressActionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TimelineBuilder::resetForTests();
        m_action = new RebuildProgressAction(&m_toolbar);
        m_toolbar.addAction(m_action);
        m_toolbar.show();
        m_widget = dynamic_cast<RebuildProgressWidget *>(m_toolbar.widgetForAction(m_action));
        ASSERT_NE(m_widget, nullptr);
    }

    bool spinning() const { return m_action->timeLine()->state() == QTimeLine::Running; }

    MainToolbar m_toolbar;
    RebuildProgressAction *m_action = nullptr;
    RebuildProgressWidget *m_widget = nullptr;
};

TEST_F(RebuildProgressActionTest, ShowsHalfASecondAfterBusyAndHidesAtIdle)
{
    EXPECT_FALSE(m_action->isVisible());
    EXPECT_EQ(m_widget->toolTip(), QStringLiteral("Rebuilding programming..."));
    EXPECT_EQ(m_widget->sizePolicy(), QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    QTimer *timer = m_action->showTimer();
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 500);

    // Ten busy reports: one timer, not restarted; shown when it runs out.
    for (int i = 0; i < 10; ++i)
        m_action->setBusy(true);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(m_action->isVisible());
    fire(timer);
    EXPECT_TRUE(m_action->isVisible());
    EXPECT_TRUE(m_widget->isVisible());
    EXPECT_TRUE(spinning());
    EXPECT_EQ(m_action->timeLine()->duration(), 1000);
    EXPECT_EQ(m_action->timeLine()->loopCount(), 0);

    m_action->setBusy(false);
    EXPECT_FALSE(m_action->isVisible());
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(spinning());
}

TEST_F(RebuildProgressActionTest, IdleWithinHalfASecondNeverShows)
{
    m_action->setBusy(true);
    m_action->setBusy(false);
    EXPECT_FALSE(m_action->showTimer()->isActive());
    EXPECT_FALSE(m_action->isVisible());
    EXPECT_FALSE(spinning());
}

TEST_F(RebuildProgressActionTest, ArcTurnsClockwiseWithTheTimeLine)
{
    // Frame of the time line -> quadrant the quarter arc covers (a point on
    // the circle of radius 12 about (16, 16) in that quadrant, and one in the
    // quadrant that must stay empty).
    struct Case
    {
        int timeMs;
        QPoint painted;
        QPoint empty;
    };
    const Case cases[] = {
        {0, {7, 7}, {24, 7}},       // 90 to 180 degrees: top left
        {250, {24, 7}, {7, 7}},     // a quarter turn later: top right
        {500, {24, 24}, {24, 7}},   // bottom right
        {750, {7, 24}, {24, 24}},   // bottom left
    };
    m_widget->resize(32, 32);
    const QColor link = m_widget->palette().link().color();
    for (const Case &test : cases) {
        SCOPED_TRACE(test.timeMs);
        m_action->timeLine()->setCurrentTime(test.timeMs);
        EXPECT_EQ(m_widget->angle(), test.timeMs * 5760 / 1000);
        const QImage image = m_widget->grab().toImage();
        EXPECT_EQ(image.pixelColor(test.painted).rgb(), link.rgb());
        EXPECT_NE(image.pixelColor(test.empty).rgb(), link.rgb());
    }
}

TEST_F(RebuildProgressActionTest, ToolTipCountsTheTasksLeft)
{
    const std::pair<int, const char *> texts[] = {
        {0, "0 tasks remaining"}, {1, "1 task remaining"}, {2, "2 tasks remaining"}, {-1, "-1 tasks remaining"}};
    for (const auto &[count, text] : texts)
        EXPECT_EQ(RebuildProgressWidget::tasksRemainingText(count), QString::fromLatin1(text)) << count;

    // Hovering with nothing queued: the plural form with 0, and handled.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), m_widget->mapToGlobal(QPoint(2, 2)));
    EXPECT_TRUE(QApplication::sendEvent(m_widget, &help));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("0 tasks remaining"));
    QToolTip::hideText();
}

TEST(CloudLoginAction, VisibleOnlyWithASiteAndShowsTheLoginState)
{
    CloudConnection connection;
    CloudLoginAction action(&connection, nullptr);
    EXPECT_FALSE(action.isVisible()) << "no site chosen";
    EXPECT_EQ(action.toolTip(), QStringLiteral("Not connected to Remote Site"));

    connection.setSiteId(QStringLiteral("site-7"));
    EXPECT_TRUE(action.isVisible());
    EXPECT_EQ(action.toolTip(), QStringLiteral("Not connected to Remote Site"));
    connection.setSiteId(QString());
    EXPECT_FALSE(action.isVisible());
}
