#pragma once

// The modal feedback dialog: the user writes feedback on the program, adds
// files and sends it as an e-mail through the mail API (Mailgun) to the
// address that receives feedback. Send is enabled only for a valid sender
// address; the dialog sends one message at a time, closes itself when the
// service accepted the message and stays open, with everything entered, when
// the send failed.
//
// The sending domain and the mail-API key are settings supplied with the
// installation (kSendingDomainSettingKey, Mailgun::kApiKeySettingKey); when
// either, or the receiving address, is missing the dialog refuses to send and
// says the send failed; nothing is reported as sent that was not.
//
// Thread: GUI. The dialog owns its form widgets, the attachment model, the
// delegate and the sender (all children).

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>

#include <functional>

class FeedbackAttachmentsDelegate;
class Mailgun;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QRegularExpressionValidator;
class QStringListModel;

class LANTERIX_EXPORT FeedbackWidget : public QDialog
{
public:
    // Installation setting: the domain the mail API sends from.
    static constexpr char kSendingDomainSettingKey[] = "Mail/SendingDomain";
    // Settings key of the folder the attachment chooser remembers.
    static constexpr char kLastFileSettingKey[] = "File/LastFeedbackFile";

    // Shows the result of a send to the user (information on success, warning
    // on failure); replaceable so that tests never block on a message box.
    using ResultNotifier = std::function<void(QMessageBox::Icon icon, const QString &title, const QString &text)>;
    // Asks the user for files to attach; replaceable for tests.
    using FileChooser = std::function<QStringList(QWidget *parent)>;

    // `attachmentPath` may be empty (no attachment).
    FeedbackWidget(const QString &productName, const QString &supportAddress, const QString &subject,
                   const QString &attachmentPath, QWidget *parent);
    ~FeedbackWidget() override;

    // Whole-text match of the sender-address expression.
    [[nodiscard]] static bool isAcceptableAddress(const QString &address);

    // Appends an existing file that is not listed yet and shows the list.
    void addAttachment(const QString &path);
    const QStringList &attachments() const { return m_attachments; }

    void setResultNotifier(ResultNotifier notifier) { m_notifier = std::move(notifier); }
    void setFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }

    // Enables Send exactly when the sender address is acceptable.
    void validateAddress();
    // Sends the message (see the class comment); Send is disabled while it is
    // on its way.
    void send();
    // Asks for files and adds each in the order chosen.
    void chooseAttachments();
    // Removes the attachment shown in `index`'s row.
    void removeAttachment(const QModelIndex &index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildForm();
    void retranslate();
    void onMailStatus(bool ok);
    void notify(QMessageBox::Icon icon, const QString &text);
    void updateListVisibility();

    QString m_productName;
    QString m_supportAddress;
    QRegularExpressionValidator *m_addressValidator = nullptr;  // child of the e-mail edit
    QStringList m_attachments;
    QStringListModel *m_attachmentModel = nullptr;               // child
    FeedbackAttachmentsDelegate *m_attachmentDelegate = nullptr; // child
    Mailgun *m_sender = nullptr;                                 // child, made at the first send
    ResultNotifier m_notifier;
    FileChooser m_chooser;

    QLabel *m_headerLabel = nullptr;
    QLabel *m_emailAddressLabel = nullptr;
    QLabel *m_subjectLabel = nullptr;
    QLabel *m_attachmentLabel = nullptr;
    QLabel *m_messageLabel = nullptr;
    QLineEdit *m_emailAddressEdit = nullptr;
    QLineEdit *m_subjectEdit = nullptr;
    QPushButton *m_addAttachmentButton = nullptr;
    QListView *m_attachmentsListView = nullptr;
    QPlainTextEdit *m_messageEdit = nullptr;
    QPushButton *m_sendButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
