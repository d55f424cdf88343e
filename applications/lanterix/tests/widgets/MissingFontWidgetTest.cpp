// The missing-font dialog and the dialog implementation of the load fix-up
// prompts: texts, buttons and results, answered programmatically while the
// dialogs run modally (offscreen).

#include "applications/lanterix/widgets/LoadFixupPromptDialogs.h"
#include "applications/lanterix/widgets/MissingFontWidget.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kMissing = QStringLiteral("Old Signage Family");
const QString kInstalled = QStringLiteral("DejaVu Serif");

// Runs `answer` on the modal dialog once the event loop of exec() shows it;
// a dialog that `answer` left open (a failed check) is closed, so that a
// failure never leaves the test waiting.
void whenModalShown(const std::function<void(QWidget *)> &answer)
{
    QTimer::singleShot(0, [answer] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr) << "no modal dialog is shown";
        answer(modal);
        if (modal->isVisible())
            modal->close();
    });
}

} // namespace

TEST(MissingFontWidget, TextsAndButtons)
{
    MissingFontWidget dialog(QStringLiteral("Font 3"), kMissing);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Font not found"));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.messageLabel()->text(),
              QStringLiteral("Font 3 uses the font Old Signage Family, which is not found on this device."));
    EXPECT_EQ(dialog.changeFontButton()->text(), QStringLiteral("Change font"));
    EXPECT_EQ(dialog.useCurrentFontButton()->text(), QStringLiteral("Use current font"));
    dialog.fontChoice()->setCurrentFont(QFont(kInstalled));
    EXPECT_EQ(dialog.replaceAllBox()->text(), QStringLiteral("Replace all Old Signage Family with ") + kInstalled);
    EXPECT_FALSE(dialog.replaceAllBox()->isChecked());
}

TEST(MissingFontWidget, AcceptGivesTheChoiceAndRejectANullFamily)
{
    MissingFontWidget accepted(QStringLiteral("Signs"), kMissing);
    accepted.fontChoice()->setCurrentFont(QFont(kInstalled));
    accepted.replaceAllBox()->setChecked(true);
    accepted.changeFontButton()->click();
    EXPECT_EQ(accepted.result(), QDialog::Accepted);
    EXPECT_EQ(accepted.chosenFamily(), kInstalled);
    EXPECT_TRUE(accepted.replaceAll());

    MissingFontWidget rejected(QStringLiteral("Signs"), kMissing);
    rejected.replaceAllBox()->setChecked(true);
    rejected.useCurrentFontButton()->click();
    EXPECT_EQ(rejected.result(), QDialog::Rejected);
    EXPECT_TRUE(rejected.chosenFamily().isNull());
    EXPECT_FALSE(rejected.replaceAll());
}

TEST(LoadFixupPromptDialogs, MissingFontQuestionRunsModallyAndReturnsTheAnswer)
{
    LoadFixupPromptDialogs prompts;
    bool wasApplicationModal = false;
    whenModalShown([&](QWidget *modal) {
        auto *dialog = qobject_cast<MissingFontWidget *>(modal);
        ASSERT_NE(dialog, nullptr);
        wasApplicationModal = dialog->windowModality() == Qt::ApplicationModal;
        dialog->fontChoice()->setCurrentFont(QFont(kInstalled));
        dialog->replaceAllBox()->setChecked(true);
        dialog->changeFontButton()->click();
    });
    const auto choice = prompts.chooseMissingFont(QStringLiteral("Signs"), kMissing);
    EXPECT_TRUE(wasApplicationModal);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->family, kInstalled);
    EXPECT_TRUE(choice->replaceAll);

    whenModalShown([](QWidget *modal) { qobject_cast<MissingFontWidget *>(modal)->useCurrentFontButton()->click(); });
    EXPECT_FALSE(prompts.chooseMissingFont(QStringLiteral("Signs"), kMissing));
}

TEST(LoadFixupPromptDialogs, CriticalMessageHasOneOkButton)
{
    LoadFixupPromptDialogs prompts;
    QString title;
    QString text;
    int buttons = 0;
    whenModalShown([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        buttons = int(box->buttons().size());
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        box->button(QMessageBox::Ok)->click();
    });
    prompts.showCritical(QStringLiteral("Project"), QStringLiteral("Something is wrong."));
    EXPECT_EQ(title, QStringLiteral("Project"));
    EXPECT_EQ(text, QStringLiteral("Something is wrong."));
    EXPECT_EQ(buttons, 1);
}
