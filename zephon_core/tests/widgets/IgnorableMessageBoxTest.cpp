#include "zephon_core/app/IgnorableMessageBox.h"
#include "zephon_core/util/Preferences.h"

#include "zephon_core/tests/util/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>

namespace {

constexpr int kOk = QDialogButtonBox::Ok;          // 0x400
constexpr int kCancel = QDialogButtonBox::Cancel;  // 0x400000

QCheckBox *ignoreEdit(IgnorableMessageBox &box)
{
    return box.findChild<QCheckBox *>(QStringLiteral("ignoreEdit"));
}

QDialogButtonBox *buttonBox(IgnorableMessageBox &box)
{
    return box.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
}

// Restores the process-wide answer hook when it goes out of scope.
class AnswerHookScope
{
public:
    explicit AnswerHookScope(IgnorableMessageBox::AnswerHook hook)
        : m_previous(IgnorableMessageBox::setAnswerHook(std::move(hook)))
    {
    }
    ~AnswerHookScope() { IgnorableMessageBox::setAnswerHook(m_previous); }

private:
    IgnorableMessageBox::AnswerHook m_previous;
};

// Runs `box` for real; `user` acts from inside its event loop, once shown.
int runWithUser(IgnorableMessageBox &box, std::function<void()> user)
{
    bool acted = false;
    const auto finished = std::make_shared<bool>(false);
    QTimer::singleShot(0, &box, [&] {
        acted = true;
        EXPECT_TRUE(box.isVisible());
        user();
        // A user action that failed to end this run must not hang the test;
        // a later run of the same box is left alone.
        QTimer::singleShot(0, &box, [&box, finished] {
            if (!*finished)
                box.hide();
        });
    });
    const int code = box.exec();
    *finished = true;
    EXPECT_TRUE(acted);
    EXPECT_FALSE(box.isVisible());
    return code;
}

// Acts as the user on the box that the next exec() puts up, from inside its
// event loop. The box is found as the user finds it: the modal window.
void actOnModalBox(std::function<void(IgnorableMessageBox *box)> user)
{
    QTimer::singleShot(0, [user = std::move(user)] {
        auto *box = qobject_cast<IgnorableMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no modal box";
            // Hide any box that is up anyway, so that the test cannot hang.
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *any = qobject_cast<IgnorableMessageBox *>(widget))
                    any->hide();
            return;
        }
        user(box);
    });
}

} // namespace

TEST(IgnorableMessageBox, FormAsBuilt)
{
    IgnorableMessageBox box;

    EXPECT_EQ(box.objectName(), QStringLiteral("IgnorableMessageBox"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Form"));
    EXPECT_EQ(box.size(), QSize(323, 81));
    EXPECT_EQ(box.windowModality(), Qt::WindowModal);
    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    for (const Qt::WindowType hint : {Qt::WindowTitleHint, Qt::WindowMaximizeButtonHint,
                                      Qt::WindowCloseButtonHint, Qt::CustomizeWindowHint})
        EXPECT_TRUE(flags.testFlag(hint)) << hint;
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));

    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->objectName(), QStringLiteral("gridLayout"));
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->columnCount(), 1);

    auto *textLabel = box.findChild<QLabel *>(QStringLiteral("textLabel"));
    auto *informative = box.findChild<QLabel *>(QStringLiteral("informativeTextLabel"));
    ASSERT_NE(textLabel, nullptr);
    ASSERT_NE(informative, nullptr);
    EXPECT_EQ(grid->itemAtPosition(0, 0)->widget(), textLabel);
    EXPECT_EQ(grid->itemAtPosition(1, 0)->widget(), informative);
    EXPECT_TRUE(textLabel->text().isEmpty());
    EXPECT_TRUE(informative->text().isEmpty());
    EXPECT_EQ(textLabel->font().weight(), QFont::Bold);
    EXPECT_TRUE(informative->wordWrap());
    EXPECT_EQ(informative->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);

    auto *row = qobject_cast<QHBoxLayout *>(grid->itemAtPosition(2, 0)->layout());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->objectName(), QStringLiteral("horizontalLayout"));
    ASSERT_EQ(row->count(), 3);
    EXPECT_EQ(row->itemAt(0)->widget(), ignoreEdit(box));
    ASSERT_NE(row->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(1)->spacerItem()->sizeHint(), QSize(10, 20));
    EXPECT_EQ(row->itemAt(2)->widget(), buttonBox(box));
    EXPECT_EQ(ignoreEdit(box)->text(), QStringLiteral("Don't show this again"));
    EXPECT_FALSE(box.isIgnoreChecked());
    EXPECT_TRUE(buttonBox(box)->buttons().isEmpty());

    box.setText(QStringLiteral("Main"));
    box.setInformativeText(QStringLiteral("More"));
    EXPECT_EQ(textLabel->text(), QStringLiteral("Main"));
    EXPECT_EQ(informative->text(), QStringLiteral("More"));
}

TEST(IgnorableMessageBox, BoxWithoutButtonsGetsOneOkOnce)
{
    IgnorableMessageBox box;
    QPushButton *ok = nullptr;
    const int code = runWithUser(box, [&] {
        ASSERT_EQ(buttonBox(box)->buttons().size(), 1);
        ok = buttonBox(box)->button(QDialogButtonBox::Ok);
        ASSERT_NE(ok, nullptr);
        // The keyboard focus is in the button box (on its button).
        QWidget *focus = box.focusWidget();
        EXPECT_TRUE(focus == buttonBox(box) || buttonBox(box)->isAncestorOf(focus));
        ok->click();
    });
    EXPECT_EQ(code, kOk);
    EXPECT_EQ(box.clickedButton(), ok);

    // A second run shows the same single button.
    const int again = runWithUser(box, [&] {
        EXPECT_EQ(buttonBox(box)->buttons().size(), 1);
        buttonBox(box)->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(again, kOk);
}

TEST(IgnorableMessageBox, ResultCodeOfEachWayOut)
{
    // Boxes with "Continue", "Unpatch" (custom) and Cancel.
    struct Buttons
    {
        QPushButton *continueButton;
        QPushButton *unpatch;
        QPushButton *cancel;
    };
    const struct
    {
        const char *name;
        std::function<void(IgnorableMessageBox &, const Buttons &)> user;
        int expectedCode;
        bool buttonClicked;
    } cases[] = {
        {"first custom button", [](auto &, const Buttons &b) { b.continueButton->click(); }, 0, true},
        {"second custom button", [](auto &, const Buttons &b) { b.unpatch->click(); }, 1, true},
        {"standard Cancel", [](auto &, const Buttons &b) { b.cancel->click(); }, kCancel, true},
        {"closed from the title bar", [](IgnorableMessageBox &box, const Buttons &) { box.close(); }, 0, false},
        {"Escape", [](IgnorableMessageBox &box, const Buttons &) { QTest::keyClick(&box, Qt::Key_Escape); }, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        IgnorableMessageBox box;
        Buttons buttons{box.addButton(QStringLiteral("Continue"), QDialogButtonBox::AcceptRole),
                        box.addButton(QStringLiteral("Unpatch"), QDialogButtonBox::DestructiveRole),
                        box.addStandardButton(QDialogButtonBox::Cancel)};
        ASSERT_NE(buttons.cancel, nullptr);
        EXPECT_EQ(box.customButtons(), QList<QPushButton *>({buttons.continueButton, buttons.unpatch}));

        const int code = runWithUser(box, [&] {
            // Added buttons suppress the default Ok.
            EXPECT_EQ(buttonBox(box)->buttons().size(), 3);
            c.user(box, buttons);
        });
        EXPECT_EQ(code, c.expectedCode);
        EXPECT_EQ(box.clickedButton() != nullptr, c.buttonClicked);
    }
}

TEST(IgnorableMessageBox, AddStandardButtonWithNoButtonAddsNothing)
{
    IgnorableMessageBox box;
    EXPECT_EQ(box.addStandardButton(QDialogButtonBox::NoButton), nullptr);
    // Still no button: the run gets the default Ok.
    const AnswerHookScope hook([](IgnorableMessageBox &shown) -> QAbstractButton * {
        EXPECT_EQ(buttonBox(shown)->buttons().size(), 1);
        return buttonBox(shown)->button(QDialogButtonBox::Ok);
    });
    EXPECT_EQ(box.exec(), kOk);
}

TEST(IgnorableMessageBox, ReturnsWhenDestroyedWhileRunning)
{
    auto *window = new QWidget;
    QPointer<IgnorableMessageBox> box = new IgnorableMessageBox(window);
    box->addButton(QStringLiteral("Continue"), QDialogButtonBox::AcceptRole);
    QTimer::singleShot(0, window, [window] { delete window; });
    EXPECT_EQ(box->exec(), 0);
    EXPECT_TRUE(box.isNull());
}

TEST(IgnorableMessageBox, AnswerHookAnswersWithoutShowing)
{
    IgnorableMessageBox box;
    QPushButton *continueButton = box.addButton(QStringLiteral("Continue"), QDialogButtonBox::AcceptRole);
    box.addStandardButton(QDialogButtonBox::Cancel);

    int calls = 0;
    QAbstractButton *answer = continueButton;
    const AnswerHookScope hook([&](IgnorableMessageBox &shown) {
        ++calls;
        EXPECT_EQ(&shown, &box);
        EXPECT_FALSE(shown.isVisible());
        ignoreEdit(shown)->setChecked(true);
        return answer;
    });

    EXPECT_EQ(box.exec(), 0);
    EXPECT_EQ(box.clickedButton(), continueButton);
    EXPECT_TRUE(box.isIgnoreChecked());

    answer = buttonBox(box)->button(QDialogButtonBox::Cancel);
    EXPECT_EQ(box.exec(), kCancel);

    answer = nullptr;  // closed
    EXPECT_EQ(box.exec(), 0);
    EXPECT_EQ(box.clickedButton(), nullptr);
    EXPECT_EQ(calls, 3);
}

namespace {

constexpr quint32 kPatchCollisionWarning = 19;
const SoftwareVersion kVersion{2, 16, 5};
const QString kKey = QStringLiteral("Preference/Patch/IgnorePatchCollisionWarning");

class IgnorableWarningTest : public SettingsStoreTest
{
protected:
    void SetUp() override
    {
        SettingsStoreTest::SetUp();
        m_preferences = std::make_unique<Preferences>(kVersion, nullptr);
        m_preferences->addPreference(kPatchCollisionWarning, kKey, false);
    }

    bool warn()
    {
        return IgnorableMessageBox::showIgnorableWarning(
            *m_preferences, kPatchCollisionWarning, QStringLiteral("Patch Collision"),
            QStringLiteral("There are fixtures already patched to those addresses."),
            QStringLiteral("Unpatch"), nullptr);
    }

    std::unique_ptr<Preferences> m_preferences;
};

} // namespace

TEST_F(IgnorableWarningTest, AnswersAndRemembersOnlyAnAcceptedTick)
{
    enum class Press { Continue, Cancel, Close };
    const struct
    {
        const char *name;
        bool silencedBefore;
        Press press;
        bool tick;
        bool expectedAnswer;
        bool expectedSilenced;
        int expectedShows;
    } cases[] = {
        {"silenced: not shown, accepted", true, Press::Cancel, false, true, true, 0},
        {"continue with tick remembers", false, Press::Continue, true, true, true, 1},
        {"continue without tick", false, Press::Continue, false, true, false, 1},
        {"cancel with tick never remembers", false, Press::Cancel, true, false, false, 1},
        // Closing gives the continue button's code 0, but is no consent.
        {"closed with tick", false, Press::Close, true, false, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_preferences->setValue(kPatchCollisionWarning, c.silencedBefore);
        int shows = 0;
        const AnswerHookScope hook([&](IgnorableMessageBox &box) -> QAbstractButton * {
            ++shows;
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Patch Collision"));
            EXPECT_EQ(box.findChild<QLabel *>(QStringLiteral("textLabel"))->text(),
                      QStringLiteral("There are fixtures already patched to those addresses."));
            EXPECT_EQ(buttonBox(box)->buttons().size(), 2);
            if (box.customButtons().size() != 1)
                return nullptr;
            QPushButton *continueButton = box.customButtons().front();
            EXPECT_EQ(continueButton->text(), QStringLiteral("Unpatch"));
            EXPECT_EQ(buttonBox(box)->buttonRole(continueButton), QDialogButtonBox::AcceptRole);
            ignoreEdit(box)->setChecked(c.tick);
            switch (c.press) {
            case Press::Continue: return continueButton;
            case Press::Cancel: return buttonBox(box)->button(QDialogButtonBox::Cancel);
            case Press::Close: return nullptr;
            }
            return nullptr;
        });

        EXPECT_EQ(warn(), c.expectedAnswer);
        EXPECT_EQ(shows, c.expectedShows);
        EXPECT_EQ(m_preferences->value(kPatchCollisionWarning).toBool(), c.expectedSilenced);
    }
}

TEST_F(IgnorableWarningTest, RememberedAnswerSurvivesARestart)
{
    {
        const AnswerHookScope hook([](IgnorableMessageBox &box) -> QAbstractButton * {
            ignoreEdit(box)->setChecked(true);
            return box.customButtons().value(0);
        });
        EXPECT_TRUE(warn());
    }
    m_preferences.reset();
    reloadFromDisk();

    m_preferences = std::make_unique<Preferences>(kVersion, nullptr);
    m_preferences->addPreference(kPatchCollisionWarning, kKey, false);
    int shows = 0;
    const AnswerHookScope hook([&](IgnorableMessageBox &) -> QAbstractButton * {
        ++shows;
        return nullptr;
    });
    EXPECT_TRUE(warn());
    EXPECT_EQ(shows, 0);
}

TEST_F(IgnorableWarningTest, RealBoxClosedWithEscapeIsARefusal)
{
    actOnModalBox([](IgnorableMessageBox *box) {
        ignoreEdit(*box)->setChecked(true);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_FALSE(warn());
    EXPECT_FALSE(m_preferences->value(kPatchCollisionWarning).toBool());

    actOnModalBox([](IgnorableMessageBox *box) {
        ignoreEdit(*box)->setChecked(true);
        box->customButtons().front()->click();
    });
    EXPECT_TRUE(warn());
    EXPECT_TRUE(m_preferences->value(kPatchCollisionWarning).toBool());
}
