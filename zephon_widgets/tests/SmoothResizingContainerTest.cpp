#include "zephon_widgets/SmoothResizingContainer.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>

TEST(SmoothResizingContainer, SizeHintFollowsTheContent)
{
    SmoothResizingContainer container;
    container.setFrameShape(QFrame::Box);
    container.setLineWidth(2);
    const int frame = 2 * container.frameWidth();
    ASSERT_GT(frame, 0);

    auto *first = new QLabel(QStringLiteral("short"));
    container.setWidget(first);
    EXPECT_EQ(first->parentWidget(), &container);
    EXPECT_EQ(container.sizeHint(), first->sizeHint() + QSize(frame, frame));

    first->setText(QStringLiteral("a much longer text than before"));
    EXPECT_EQ(container.sizeHint(), first->sizeHint() + QSize(frame, frame)) << "a content that grows";

    QPointer<QLabel> old = first;
    auto *second = new QLabel(QStringLiteral("second"));
    container.setWidget(second);
    EXPECT_TRUE(old.isNull()) << "the previous content is deleted";
    EXPECT_EQ(container.widget(), second);

    container.setWidget(nullptr);
    EXPECT_EQ(container.widget(), nullptr);
    EXPECT_EQ(container.sizeHint(), container.QFrame::sizeHint());
}
