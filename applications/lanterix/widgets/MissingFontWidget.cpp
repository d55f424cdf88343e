#include "applications/lanterix/widgets/MissingFontWidget.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

MissingFontWidget::MissingFontWidget(const QString &fontDisplayName, const QString &family, QWidget *parent)
    : QDialog(parent), m_family(family)
{
    setWindowTitle(tr("Font not found"));
    setModal(true);

    m_message = new QLabel(tr("%1 uses the font %2, which is not found on this device.").arg(fontDisplayName, family), this);
    m_message->setWordWrap(true);
    m_fontChoice = new QFontComboBox(this);
    m_fontChoice->setCurrentFont(QGuiApplication::font());
    m_replaceAll = new QCheckBox(this);

    auto *buttons = new QDialogButtonBox(this);
    m_changeFont = buttons->addButton(tr("Change font"), QDialogButtonBox::AcceptRole);
    m_useCurrentFont = buttons->addButton(tr("Use current font"), QDialogButtonBox::RejectRole);
    m_changeFont->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addWidget(m_fontChoice);
    layout->addWidget(m_replaceAll);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_fontChoice, &QFontComboBox::currentFontChanged, this, &MissingFontWidget::updateReplaceAllText);
    updateReplaceAllText();
}

QString MissingFontWidget::chosenFamily() const
{
    if (result() != QDialog::Accepted)
        return QString();
    return m_fontChoice->currentFont().family();
}

bool MissingFontWidget::replaceAll() const
{
    return result() == QDialog::Accepted && m_replaceAll->isChecked();
}

void MissingFontWidget::updateReplaceAllText()
{
    m_replaceAll->setText(tr("Replace all %1 with %2").arg(m_family, m_fontChoice->currentFont().family()));
}
