#include "applications/lanterix/widgets/FeedbackWidget.h"

#include "applications/lanterix/widgets/FeedbackAttachmentsDelegate.h"
#include "zephon_core/util/Mailgun.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringListModel>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

const QRegularExpression &addressExpression()
{
    static const QRegularExpression s_expression(
        QStringLiteral("^[A-Za-z0-9\\._%-]+@[A-Za-z0-9\\._%-]+\\.[A-Za-z]{2,}$"));
    return s_expression;
}

QString formText(const char *text)
{
    return QCoreApplication::translate("FeedbackWidget", text);
}

} // namespace

FeedbackWidget::FeedbackWidget(const QString &productName, const QString &supportAddress, const QString &subject,
                               const QString &attachmentPath, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint
                          | Qt::WindowCloseButtonHint)
    , m_productName(productName)
    , m_supportAddress(supportAddress)
{
    buildForm();
    retranslate();
    m_subjectEdit->setText(subject);

    m_addressValidator = new QRegularExpressionValidator(addressExpression(), m_emailAddressEdit);
    m_attachmentModel = new QStringListModel(this);
    m_attachmentDelegate = new FeedbackAttachmentsDelegate(this);
    m_attachmentsListView->setItemDelegate(m_attachmentDelegate);
    m_attachmentsListView->setModel(m_attachmentModel);
    m_attachmentsListView->setSelectionMode(QAbstractItemView::NoSelection);
    m_attachmentsListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_attachmentsListView->setFrameShape(QFrame::NoFrame);
    m_attachmentsListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_attachmentsListView->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);

    m_sendButton->setEnabled(false);
    if (!attachmentPath.isEmpty())
        addAttachment(attachmentPath);
    updateListVisibility();

    connect(m_sendButton, &QPushButton::clicked, this, &FeedbackWidget::send);
    connect(m_cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_addAttachmentButton, &QPushButton::clicked, this, &FeedbackWidget::chooseAttachments);
    connect(m_emailAddressEdit, &QLineEdit::editingFinished, this, &FeedbackWidget::validateAddress);
    connect(m_attachmentDelegate, &FeedbackAttachmentsDelegate::buttonPressed, this,
            &FeedbackWidget::removeAttachment);
}

FeedbackWidget::~FeedbackWidget()
{
    // Hiding the dialog while QWidget tears it down takes the focus from the
    // address field, whose editingFinished would then call into this object
    // after its own members are gone.
    disconnect(m_emailAddressEdit, nullptr, this, nullptr);
}

void FeedbackWidget::buildForm()
{
    setObjectName(QStringLiteral("FeedbackWidget"));
    resize(572, 464);
    setMinimumSize(0, 0);

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    m_headerLabel = new QLabel(this);
    m_headerLabel->setObjectName(QStringLiteral("headerLabel"));
    m_headerLabel->setWordWrap(true);
    verticalLayout->addWidget(m_headerLabel);

    auto *gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setVerticalSpacing(9);
    const auto label = [this](const char *name) {
        auto *result = new QLabel(this);
        result->setObjectName(QLatin1String(name));
        result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return result;
    };
    m_emailAddressLabel = label("emailAddressLabel");
    m_emailAddressEdit = new QLineEdit(this);
    m_emailAddressEdit->setObjectName(QStringLiteral("emailAddressEdit"));
    gridLayout->addWidget(m_emailAddressLabel, 0, 0);
    gridLayout->addWidget(m_emailAddressEdit, 0, 1);

    m_subjectLabel = label("subjectLabel");
    m_subjectEdit = new QLineEdit(this);
    m_subjectEdit->setObjectName(QStringLiteral("subjectEdit"));
    gridLayout->addWidget(m_subjectLabel, 1, 0);
    gridLayout->addWidget(m_subjectEdit, 1, 1);

    m_attachmentLabel = label("attachmentLabel");
    auto *attachmentRow = new QHBoxLayout;
    attachmentRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    attachmentRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_addAttachmentButton = new QPushButton(this);
    m_addAttachmentButton->setObjectName(QStringLiteral("addAttachmentButton"));
    attachmentRow->addWidget(m_addAttachmentButton);
    gridLayout->addWidget(m_attachmentLabel, 2, 0);
    gridLayout->addLayout(attachmentRow, 2, 1);

    m_attachmentsListView = new QListView(this);
    m_attachmentsListView->setObjectName(QStringLiteral("attachmentsListView"));
    m_attachmentsListView->setMaximumSize(16777215, 16777215);
    gridLayout->addWidget(m_attachmentsListView, 3, 1);

    m_messageLabel = label("messageLabel");
    m_messageLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    m_messageEdit = new QPlainTextEdit(this);
    m_messageEdit->setObjectName(QStringLiteral("messageEdit"));
    gridLayout->addWidget(m_messageLabel, 4, 0);
    gridLayout->addWidget(m_messageEdit, 4, 1);
    verticalLayout->addLayout(gridLayout);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setObjectName(QStringLiteral("horizontalLayout"));
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_sendButton = new QPushButton(this);
    m_sendButton->setObjectName(QStringLiteral("sendButton"));
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    buttonRow->addWidget(m_sendButton);
    buttonRow->addWidget(m_cancelButton);
    verticalLayout->addLayout(buttonRow);
}

void FeedbackWidget::retranslate()
{
    m_emailAddressLabel->setText(formText("Email Address"));
    m_subjectLabel->setText(formText("Subject"));
    m_attachmentLabel->setText(formText("Attachments"));
    m_addAttachmentButton->setText(formText("Add Attachment..."));
    m_messageLabel->setText(formText("Message"));
    m_sendButton->setText(formText("Send"));
    m_cancelButton->setText(formText("Cancel"));

    setWindowTitle(tr("Send Feedback"));
    m_headerLabel->setText(tr("Thank you for sending feedback on %1. Please let us know your thoughts on the "
                              "product.\nPlease provide an email address so we can contact you about your "
                              "feedback.\nIf you don't want to use this built in form, please send email to %2")
                               .arg(m_productName, m_supportAddress));
}

void FeedbackWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

bool FeedbackWidget::isAcceptableAddress(const QString &address)
{
    // The validator's rule: the expression must cover the whole text (a bare
    // match would let "$" stop before a final line break).
    const QRegularExpressionMatch match = addressExpression().match(address);
    return match.hasMatch() && match.capturedStart() == 0 && match.capturedLength() == address.size();
}

void FeedbackWidget::validateAddress()
{
    QString text = m_emailAddressEdit->text();
    int position = 0;
    m_sendButton->setEnabled(m_addressValidator->validate(text, position) == QValidator::Acceptable);
}

void FeedbackWidget::addAttachment(const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    if (!m_attachments.contains(path)) {
        m_attachments.append(path);
        const int row = m_attachmentModel->rowCount();
        m_attachmentModel->insertRows(row, 1);
        m_attachmentModel->setData(m_attachmentModel->index(row), path, Qt::EditRole);
    }
    updateListVisibility();
}

void FeedbackWidget::removeAttachment(const QModelIndex &index)
{
    const QString path = index.data(Qt::DisplayRole).toString();
    const qsizetype position = m_attachments.indexOf(path);
    if (position >= 0)
        m_attachments.removeAt(position);
    m_attachmentModel->removeRows(index.row(), 1);
    updateListVisibility();
}

void FeedbackWidget::updateListVisibility()
{
    m_attachmentsListView->setVisible(!m_attachments.isEmpty());
}

void FeedbackWidget::chooseAttachments()
{
    QStringList files;
    if (m_chooser) {
        files = m_chooser(this);
    } else {
        QSettings settings;
        QString folder = settings.value(QLatin1String(kLastFileSettingKey)).toString();
        if (folder.isEmpty() || !QDir(folder).exists())
            folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        files = QFileDialog::getOpenFileNames(this, QStringLiteral("Choose Attachment"), folder);
        if (!files.isEmpty())
            settings.setValue(QLatin1String(kLastFileSettingKey), QFileInfo(files.first()).absolutePath());
    }
    for (const QString &file : files)
        addAttachment(file);
}

void FeedbackWidget::send()
{
    if (!m_sender) {
        const QSettings settings;
        const QString domain = settings.value(QLatin1String(kSendingDomainSettingKey)).toString();
        const QString key = Mailgun::apiKeySetting(settings);
        // Without the installation's mail settings, or without a receiving
        // address, no message can go out: say so rather than pretend.
        if (domain.isEmpty() || key.isEmpty() || m_supportAddress.isEmpty()) {
            onMailStatus(false);
            return;
        }
        m_sender = new Mailgun(domain, key, this);
        connect(m_sender, qOverload<bool>(&Mailgun::mailStatus), this, &FeedbackWidget::onMailStatus);
    }
    m_sender->send(m_emailAddressEdit->text(), m_supportAddress, m_subjectEdit->text(),
                   m_messageEdit->toPlainText(), m_attachments, {}, {}, {});
    m_sendButton->setEnabled(false);
}

void FeedbackWidget::onMailStatus(bool ok)
{
    if (ok) {
        notify(QMessageBox::Information, tr("Message sent ok"));
        close();
    } else {
        notify(QMessageBox::Warning, tr("Message send failed"));
        validateAddress();
    }
}

void FeedbackWidget::notify(QMessageBox::Icon icon, const QString &text)
{
    const QString title = tr("Feedback");
    if (m_notifier) {
        m_notifier(icon, title, text);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, this);
    box.exec();
}
