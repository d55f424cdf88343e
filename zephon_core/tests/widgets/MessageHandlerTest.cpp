#include "zephon_core/app/MessageBoxMessageHandler.h"
#include "zephon_core/app/MessageHandler.h"

#include <gtest/gtest.h>

#include <QtCore/QScopeGuard>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <utility>
#include <vector>

namespace {

// Keeps the plain messages only, as most sinks do.
class FakeTextSink : public MessageHandler
{
public:
    using MessageHandler::message;
    void message(const QString &text) override { texts.append(text); }
    QStringList texts;
};

// Also keeps annotations, as collecting sinks of other areas do.
class FakeAnnotatingSink : public FakeTextSink
{
public:
    using FakeTextSink::message;
    void message(const QVariant &annotation, const QString &text) override
    {
        annotated.emplace_back(annotation, text);
    }
    std::vector<std::pair<QVariant, QString>> annotated;
};

// What a box hook saw of one box.
struct SeenBox
{
    QString title;
    QString text;
    QString informative;
    QWidget *parent = nullptr;
    QList<QAbstractButton *> buttons;
    QMessageBox::StandardButtons standardButtons;
};

SeenBox describe(const QMessageBox &box)
{
    return {box.windowTitle(), box.text(), box.informativeText(), box.parentWidget(),
            box.buttons(), box.standardButtons()};
}

} // namespace

TEST(MessageHandler, AnnotatedFormDropsTheAnnotationUnlessTheSinkKeepsIt)
{
    FakeTextSink plain;
    MessageHandler &plainBase = plain;
    plainBase.message(QVariant(17), QStringLiteral("Missing gobo"));
    plainBase.message(QStringLiteral("Bad channel"));
    EXPECT_EQ(plain.texts, QStringList({QStringLiteral("Missing gobo"), QStringLiteral("Bad channel")}));

    FakeAnnotatingSink annotating;
    MessageHandler &annotatingBase = annotating;
    annotatingBase.message(QVariant(QStringLiteral("line 4")), QStringLiteral("Bad mode"));
    EXPECT_TRUE(annotating.texts.isEmpty());
    ASSERT_EQ(annotating.annotated.size(), 1u);
    EXPECT_EQ(annotating.annotated[0].first, QVariant(QStringLiteral("line 4")));
    EXPECT_EQ(annotating.annotated[0].second, QStringLiteral("Bad mode"));
}

TEST(MessageBoxMessageHandler, EachMessageIsOneBoxWithTitleTextAndTheMessage)
{
    std::vector<SeenBox> seen;
    const auto previous = MessageBoxMessageHandler::setBoxHook(
        [&seen](QMessageBox &box) { seen.push_back(describe(box)); });
    const auto restore = qScopeGuard([&] { MessageBoxMessageHandler::setBoxHook(previous); });

    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);

    MessageBoxMessageHandler handler(QStringLiteral("Save Project"), QStringLiteral("The project was saved with problems."));
    MessageHandler &base = handler;
    base.message(QStringLiteral("Resource \"a.png\" is missing."));
    handler.setText(QStringLiteral("Second text"));
    base.message(QVariant(3), QStringLiteral("Annotated"));  // annotation dropped

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, QStringLiteral("Save Project"));
    EXPECT_EQ(seen[0].text, QStringLiteral("The project was saved with problems."));
    EXPECT_EQ(seen[0].informative, QStringLiteral("Resource \"a.png\" is missing."));
    EXPECT_EQ(seen[0].parent, &window);
    EXPECT_EQ(seen[0].standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(seen[0].buttons.size(), 1);
    EXPECT_EQ(seen[1].text, QStringLiteral("Second text"));
    EXPECT_EQ(seen[1].informative, QStringLiteral("Annotated"));

    // No active window: the box has no parent.
    window.hide();
    QApplication::setActiveWindow(nullptr);
    handler.message(QStringLiteral("Third"));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].parent, nullptr);
}

TEST(MessageBoxMessageHandler, WithoutHookWaitsUntilTheUserClosesTheBox)
{
    SeenBox seen;
    bool clicked = false;
    // Runs inside the box's own event loop; finds the modal box the user sees.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            // Leave no box running: close whatever message box is up.
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *any = qobject_cast<QMessageBox *>(widget))
                    any->done(0);
            return;
        }
        seen = describe(*box);
        EXPECT_TRUE(box->isVisible());
        box->button(QMessageBox::Ok)->click();
        clicked = true;
    });

    MessageBoxMessageHandler handler(QStringLiteral("Open Project"), QString());
    handler.message(QStringLiteral("The file is damaged."));

    EXPECT_TRUE(clicked);
    EXPECT_EQ(seen.title, QStringLiteral("Open Project"));
    EXPECT_EQ(seen.informative, QStringLiteral("The file is damaged."));
}
