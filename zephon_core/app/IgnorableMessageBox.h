#pragma once

// A message dialog with a bold main text, a word-wrapped informative text, the
// caller's buttons and a "Don't show this again" check box, for warnings the
// user may switch off. The box only reports the check box; remembering the
// choice is the caller's (see showIgnorableWarning for the usual flow).
//
// exec() returns the button box's standard-button value of the clicked
// button (Ok 0x400, Cancel 0x400000); for a button added with addButton it is
// the button's position among the added ones (the first gives 0); closing the
// box (title bar, Escape) also gives 0, and clickedButton() is then null.
//
// Thread: GUI only. Owns its form widgets (children) and the list of added
// buttons; the buttons themselves belong to the button box.
//
// Tests and scripted runs install an answer hook (setAnswerHook): exec() then
// hands the box, ready as it would be shown, to the hook instead of showing
// it, and answers as if the user had pressed the button the hook returns.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>

#include <functional>
#include <memory>

class Preferences;
class QEventLoop;
class QPushButton;

class ZEPHON_CORE_EXPORT IgnorableMessageBox : public QDialog
{
    Q_OBJECT

public:
    // Returns the button the user would press (one of the box's buttons), or
    // null for closing the box without a button. The hook may change the box
    // first, for instance tick its check box (the child "ignoreEdit").
    using AnswerHook = std::function<QAbstractButton *(IgnorableMessageBox &box)>;

    // Window-modal dialog with a title bar, maximise and close buttons and no
    // context-help button.
    explicit IgnorableMessageBox(QWidget *parent = nullptr);
    ~IgnorableMessageBox() override;

    void setText(const QString &text);
    void setInformativeText(const QString &text);

    // Adds a push button with `text` and `role` after the buttons added so
    // far; the returned button belongs to the box.
    QPushButton *addButton(const QString &text, QDialogButtonBox::ButtonRole role);
    // The button the button box made for `button`, or null when it made none
    // (QDialogButtonBox::NoButton, or a value that is no standard button).
    QPushButton *addStandardButton(QDialogButtonBox::StandardButton button);

    bool isIgnoreChecked() const;

    // The buttons added with addButton, in the order added.
    const QList<QPushButton *> &customButtons() const { return m_customButtons; }
    // The button that ended the last exec(); null when it was closed without
    // one, and before the first exec().
    QAbstractButton *clickedButton() const { return m_clickedButton; }

    // Installs `hook` for every box of the process (an empty function restores
    // the real dialog) and returns the hook it replaces. GUI thread.
    static AnswerHook setAnswerHook(AnswerHook hook);

    // The warning flow of the application: when the boolean preference
    // `preferenceId` is already true the user has silenced the warning and
    // true is returned without showing anything. Otherwise a box with `title`
    // and `text`, one button `continueText` (accept role) and the standard
    // Cancel button is run over `parent`. Only the continue button accepts:
    // then a ticked check box sets the preference to true, and true is
    // returned. Cancel, or closing the box, returns false and never touches
    // the preference.
    static bool showIgnorableWarning(Preferences &preferences, quint32 preferenceId,
                                     const QString &title, const QString &text,
                                     const QString &continueText, QWidget *parent);

public Q_SLOTS:
    // Shows the box, runs a local event loop until a button is clicked or the
    // box is hidden, hides it and returns the result code described above.
    // Also returns 0 when the box is destroyed while it runs.
    int exec() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private Q_SLOTS:
    void buttonClicked(QAbstractButton *button);

private:
    struct Form;

    // A box with no buttons gets the standard Ok button.
    void ensureButton();
    int resultCode(QAbstractButton *button) const;

    std::unique_ptr<Form> m_form;
    QList<QPushButton *> m_customButtons;
    QPointer<QAbstractButton> m_clickedButton;
    QEventLoop *m_loop = nullptr;  // the local loop while exec() runs
    bool m_noButtonsYet = true;
};
