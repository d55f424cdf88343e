#include "zephon_core/app/IgnorableMessageBox.h"

#include "zephon_core/util/Preferences.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtGui/QFont>
#include <QtGui/QHideEvent>
#include <QtGui/QShowEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

#include <algorithm>
#include <utility>

namespace {

IgnorableMessageBox::AnswerHook &answerHook()
{
    static IgnorableMessageBox::AnswerHook hook;
    return hook;
}

} // namespace

// The dialog's widgets, laid out as the box's form describes them. The widgets
// are children of the dialog; this struct only names them.
struct IgnorableMessageBox::Form
{
    QGridLayout *gridLayout = nullptr;
    QLabel *textLabel = nullptr;
    QLabel *informativeTextLabel = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QCheckBox *ignoreEdit = nullptr;
    QSpacerItem *horizontalSpacer = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("IgnorableMessageBox"));
        dialog->resize(323, 81);

        gridLayout = new QGridLayout(dialog);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));

        textLabel = new QLabel(dialog);
        textLabel->setObjectName(QStringLiteral("textLabel"));
        gridLayout->addWidget(textLabel, 0, 0, 1, 1);

        informativeTextLabel = new QLabel(dialog);
        informativeTextLabel->setObjectName(QStringLiteral("informativeTextLabel"));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        policy.setHeightForWidth(informativeTextLabel->sizePolicy().hasHeightForWidth());
        informativeTextLabel->setSizePolicy(policy);
        informativeTextLabel->setWordWrap(true);
        gridLayout->addWidget(informativeTextLabel, 1, 0, 1, 1);

        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        ignoreEdit = new QCheckBox(dialog);
        ignoreEdit->setObjectName(QStringLiteral("ignoreEdit"));
        horizontalLayout->addWidget(ignoreEdit);
        horizontalSpacer = new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
        horizontalLayout->addItem(horizontalSpacer);
        buttonBox = new QDialogButtonBox(dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        buttonBox->setOrientation(Qt::Horizontal);
        buttonBox->setStandardButtons(QDialogButtonBox::NoButton);
        horizontalLayout->addWidget(buttonBox);
        gridLayout->addLayout(horizontalLayout, 2, 0, 1, 1);

        retranslateUi(dialog);
        QMetaObject::connectSlotsByName(dialog);
    }

    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(QCoreApplication::translate("IgnorableMessageBox", "Form"));
        textLabel->setText(QCoreApplication::translate("IgnorableMessageBox", "Text"));
        informativeTextLabel->setText(QCoreApplication::translate("IgnorableMessageBox", "InformativeText"));
        ignoreEdit->setText(QCoreApplication::translate("IgnorableMessageBox", "Don't show this again"));
    }
};

IgnorableMessageBox::IgnorableMessageBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_form(std::make_unique<Form>())
{
    m_form->setupUi(this);

    QFont bold = m_form->textLabel->font();
    bold.setWeight(QFont::Bold);
    m_form->textLabel->setFont(bold);
    m_form->textLabel->clear();
    m_form->informativeTextLabel->clear();
    m_form->informativeTextLabel->setWordWrap(true);

    connect(m_form->buttonBox, &QDialogButtonBox::clicked, this, &IgnorableMessageBox::buttonClicked);
    setWindowModality(Qt::WindowModal);
}

IgnorableMessageBox::~IgnorableMessageBox()
{
    // A box destroyed while exec() runs (its parent window closed) ends the
    // run; exec() then returns without touching the box.
    if (m_loop)
        m_loop->exit(0);
}

void IgnorableMessageBox::setText(const QString &text)
{
    m_form->textLabel->setText(text);
}

void IgnorableMessageBox::setInformativeText(const QString &text)
{
    m_form->informativeTextLabel->setText(text);
}

QPushButton *IgnorableMessageBox::addButton(const QString &text, QDialogButtonBox::ButtonRole role)
{
    auto *button = new QPushButton(text, m_form->buttonBox);
    m_form->buttonBox->addButton(button, role);
    m_customButtons.append(button);
    m_noButtonsYet = false;
    return button;
}

QPushButton *IgnorableMessageBox::addStandardButton(QDialogButtonBox::StandardButton button)
{
    QPushButton *made = m_form->buttonBox->addButton(button);
    if (made)
        m_noButtonsYet = false;
    return made;
}

bool IgnorableMessageBox::isIgnoreChecked() const
{
    return m_form->ignoreEdit->isChecked();
}

IgnorableMessageBox::AnswerHook IgnorableMessageBox::setAnswerHook(AnswerHook hook)
{
    return std::exchange(answerHook(), std::move(hook));
}

void IgnorableMessageBox::ensureButton()
{
    if (m_noButtonsYet)
        addStandardButton(QDialogButtonBox::Ok);
}

int IgnorableMessageBox::resultCode(QAbstractButton *button) const
{
    const int standard = int(m_form->buttonBox->standardButton(button));
    if (standard != 0)
        return standard;
    const auto it = std::find_if(m_customButtons.cbegin(), m_customButtons.cend(),
                                 [button](const QPushButton *custom) { return custom == button; });
    return it == m_customButtons.cend() ? -1 : int(it - m_customButtons.cbegin());
}

int IgnorableMessageBox::exec()
{
    m_clickedButton = nullptr;

    // Copied, so that a hook that replaces itself stays alive while it runs.
    if (const AnswerHook hook = answerHook()) {
        ensureButton();
        QAbstractButton *button = hook(*this);
        if (!button)
            return 0;
        m_clickedButton = button;
        return resultCode(button);
    }

    const QPointer<IgnorableMessageBox> alive(this);
    QEventLoop loop;
    m_loop = &loop;
    show();
    int code = 0;
    // A box hidden again while it was being shown has already been answered
    // (with 0); exec() on the loop would clear that and wait for ever.
    if (isVisible())
        code = loop.exec(QEventLoop::DialogExec);
    if (!alive)
        return code;
    m_loop = nullptr;
    hide();
    return code;
}

void IgnorableMessageBox::showEvent(QShowEvent *event)
{
    ensureButton();
    m_form->buttonBox->setFocus();
    QDialog::showEvent(event);
}

void IgnorableMessageBox::hideEvent(QHideEvent *event)
{
    // Closing the box with the title bar or Escape ends the run with 0. A
    // spontaneous hide (the window minimised by the window system) does not:
    // the user has answered nothing.
    if (m_loop && !event->spontaneous())
        m_loop->exit(0);
    QDialog::hideEvent(event);
}

void IgnorableMessageBox::buttonClicked(QAbstractButton *button)
{
    if (!m_loop)
        return;
    const int code = resultCode(button);
    m_clickedButton = button;
    m_loop->exit(code);
}

bool IgnorableMessageBox::showIgnorableWarning(Preferences &preferences, quint32 preferenceId,
                                               const QString &title, const QString &text,
                                               const QString &continueText, QWidget *parent)
{
    if (preferences.value(preferenceId).toBool())
        return true;

    IgnorableMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    QPushButton *continueButton = box.addButton(continueText, QDialogButtonBox::AcceptRole);
    box.addStandardButton(QDialogButtonBox::Cancel);

    const int code = box.exec();
    // Closing the box also gives 0, the continue button's code: only the
    // button itself counts as the user's consent.
    if (code != 0 || box.clickedButton() != continueButton)
        return false;
    if (box.isIgnoreChecked())
        preferences.setValue(preferenceId, true);
    return true;
}
