#include "zephon_widgets/PopoverWidgetAction.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <memory>

TEST(PopoverWidgetAction, OpensTheContentUnderTheButtonAndHandsItBackOnClose)
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *other = new QToolButton(&window);
    auto *button = new QToolButton(&window);
    layout->addWidget(other);
    layout->addWidget(button);
    auto content = std::make_unique<QLabel>(QStringLiteral("content"));
    auto *action = new PopoverWidgetAction(content.get(), &window);
    other->setDefaultAction(action);
    button->setDefaultAction(action);
    window.show();

    button->setDown(true);
    action->trigger();
    button->setDown(false);
    QWidget *popup = action->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::Popup));
    EXPECT_EQ(content->window(), popup);
    // The platform may add a window frame of a few pixels.
    const QPoint under = button->mapToGlobal(QPoint(0, button->height()));
    EXPECT_LE((popup->pos() - under).manhattanLength(), 4)
        << "under the pressed button, not the first one that shows the action";
    ASSERT_GT((under - other->mapToGlobal(QPoint(0, other->height()))).manhattanLength(), 8);

    popup->close();
    EXPECT_EQ(action->popup(), nullptr);
    EXPECT_EQ(content->parentWidget(), nullptr) << "the frame never keeps what it does not own";

    // Open while the action goes: the content survives it.
    action->trigger();
    ASSERT_NE(action->popup(), nullptr);
    delete action;
    EXPECT_EQ(content->parentWidget(), nullptr);
}

TEST(PopoverWidgetAction, ContentDestroyedFirstOpensNothing)
{
    auto content = std::make_unique<QLabel>();
    PopoverWidgetAction action(content.get(), nullptr);
    action.trigger();
    ASSERT_NE(action.popup(), nullptr);
    content.reset(); // while open
    EXPECT_EQ(action.content(), nullptr);
    action.showPopover(nullptr);

    PopoverWidgetAction empty(nullptr, nullptr);
    empty.trigger();
    EXPECT_EQ(empty.popup(), nullptr);
}
