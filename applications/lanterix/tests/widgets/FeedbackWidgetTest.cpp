// The feedback dialog: its form, the address check that gates Send, the
// attachment list, what it sends and where, and what the user is told when a
// send is refused, fails on the network or is accepted. Message boxes are
// replaced by a recorder; the network failure is a real request to a local
// server that hangs up, the accepted send a real request to a local HTTPS
// server with a certificate made for the test.

#include "applications/lanterix/widgets/FeedbackAttachmentsDelegate.h"
#include "applications/lanterix/widgets/FeedbackWidget.h"
#include "zephon_core/util/Mailgun.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QSettings>
#include <QtCore/QStringListModel>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QSslSocket>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

const QString kSupport = QStringLiteral("support@example.test");

struct Notice
{
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// An HTTPS stand-in for the mail API on 127.0.0.1: a certificate made for the
// test, one request kept whole (head and body) and answered "200 OK".
class OneRequestMailServer
{
public:
    // False (with the reason) when the certificate cannot be made or the
    // server cannot listen.
    bool start(const QString &folder, QString *error)
    {
        m_certificatePath = folder + QStringLiteral("/cert.pem");
        const QString keyPath = folder + QStringLiteral("/key.pem");
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1", "-days", "2", "-keyout", keyPath, "-out", m_certificatePath});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
            *error = QString::fromLocal8Bit(openssl.readAll());
            return false;
        }
        QFile keyFile(keyPath);
        if (!keyFile.open(QIODevice::ReadOnly)) {
            *error = keyFile.errorString();
            return false;
        }
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificateChain(QSslCertificate::fromPath(m_certificatePath));
        configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(configuration);
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, [this] { accept(); });
        if (!m_server.listen(QHostAddress::LocalHost)) {
            *error = m_server.errorString();
            return false;
        }
        return true;
    }

    QString apiHost() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    QString certificatePath() const { return m_certificatePath; }
    const QByteArray &head() const { return m_head; }
    const QByteArray &body() const { return m_body; }

    // The body's form parts as (name, value), in order; the file name of a
    // file part is appended to its name after a slash.
    std::vector<std::pair<QString, QByteArray>> formParts() const
    {
        std::vector<std::pair<QString, QByteArray>> parts;
        const QRegularExpressionMatch boundary =
            QRegularExpression(QStringLiteral("boundary=\"?([^\"\r\n;]+)")).match(QString::fromLatin1(m_head));
        if (!boundary.hasMatch())
            return parts;
        const QByteArray separator = "--" + boundary.captured(1).toLatin1();
        qsizetype at = m_body.indexOf(separator);
        while (at >= 0) {
            const qsizetype start = at + separator.size() + 2; // the line end after the separator
            const qsizetype next = m_body.indexOf(separator, start);
            if (next < 0)
                break;
            const QByteArray part = m_body.mid(start, next - start - 2); // without the line end before it
            const qsizetype split = part.indexOf("\r\n\r\n");
            const QString headers = QString::fromUtf8(part.left(split));
            QString name = QRegularExpression(QStringLiteral("name=\"([^\"]*)\"")).match(headers).captured(1);
            const QRegularExpressionMatch file =
                QRegularExpression(QStringLiteral("filename=\"([^\"]*)\"")).match(headers);
            if (file.hasMatch())
                name += QLatin1Char('/') + file.captured(1);
            parts.emplace_back(name, part.mid(split + 4));
            at = next;
        }
        return parts;
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            read(socket);
        }
    }

    void read(QTcpSocket *socket)
    {
        m_received += socket->readAll();
        const qsizetype headEnd = m_received.indexOf("\r\n\r\n");
        if (headEnd < 0 || !m_head.isEmpty())
            return;
        const QByteArray head = m_received.left(headEnd);
        const QRegularExpressionMatch length =
            QRegularExpression(QStringLiteral("(?i)content-length:\\s*(\\d+)")).match(QString::fromLatin1(head));
        if (!length.hasMatch() || m_received.size() - headEnd - 4 < length.captured(1).toLongLong())
            return;
        m_head = head;
        m_body = m_received.mid(headEnd + 4);
        const QByteArray reply = "{\"message\":\"Queued. Thank you.\"}";
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(reply.size()) + "\r\n\r\n" + reply);
        socket->disconnectFromHost();
    }

    QSslServer m_server;
    QString m_certificatePath;
    QByteArray m_received;
    QByteArray m_head;
    QByteArray m_body;
};

class FeedbackWidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        clearMailSettings();
        ASSERT_TRUE(m_files.isValid());
        m_dialog = std::make_unique<FeedbackWidget>(QStringLiteral("Quelby Lanterix"), kSupport,
                                                    QStringLiteral("Feedback on Lanterix 2"), QString(), nullptr);
        m_dialog->setResultNotifier([this](QMessageBox::Icon icon, const QString &title, const QString &text) {
            m_notices.push_back({icon, title, text});
            if (m_loop)
                m_loop->quit();
        });
    }
    void TearDown() override
    {
        m_dialog.reset();
        clearMailSettings();
    }

    static void clearMailSettings()
    {
        QSettings settings;
        settings.remove(QLatin1String(FeedbackWidget::kSendingDomainSettingKey));
        settings.remove(QLatin1String(Mailgun::kApiKeySettingKey));
        settings.remove(QLatin1String(Mailgun::kApiHostSettingKey));
    }

    template<typename T>
    T *child(const char *name) const
    {
        return m_dialog->findChild<T *>(QLatin1String(name));
    }

    void enterAddress(const QString &address)
    {
        child<QLineEdit>("emailAddressEdit")->setText(address);
        Q_EMIT child<QLineEdit>("emailAddressEdit")->editingFinished();
    }

    QString makeFile(const QString &name)
    {
        QFile file(m_files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("log");
        return file.fileName();
    }

    // Runs the event loop until the dialog reports the send's result (at
    // most 20 s, which only ends a hung wait).
    void waitForNotice()
    {
        if (!m_notices.empty())
            return;
        QEventLoop loop;
        m_loop = &loop;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        guard.start(20000);
        loop.exec();
        m_loop = nullptr;
    }

    bool sendEnabled() const { return child<QPushButton>("sendButton")->isEnabled(); }
    bool listShown() const { return !child<QListView>("attachmentsListView")->isHidden(); }

    QTemporaryDir m_files;
    std::unique_ptr<FeedbackWidget> m_dialog;
    std::vector<Notice> m_notices;
    QEventLoop *m_loop = nullptr;
};

} // namespace

TEST_F(FeedbackWidgetTest, FormShowsTheProductTheRecipientAndTheSubject)
{
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Send Feedback"));
    EXPECT_EQ(child<QLabel>("headerLabel")->text(),
              QStringLiteral("Thank you for sending feedback on Quelby Lanterix. Please let us know your thoughts on "
                             "the product.\nPlease provide an email address so we can contact you about your "
                             "feedback.\nIf you don't want to use this built in form, please send email to "
                             "support@example.test"));
    EXPECT_EQ(child<QLineEdit>("subjectEdit")->text(), QStringLiteral("Feedback on Lanterix 2"));
    EXPECT_FALSE(sendEnabled());
    EXPECT_FALSE(listShown()) << "no attachment given";
    for (const char *name : {"emailAddressLabel", "subjectLabel", "attachmentLabel", "addAttachmentButton",
                             "messageLabel", "messageEdit", "cancelButton"})
        EXPECT_NE(m_dialog->findChild<QWidget *>(QLatin1String(name)), nullptr) << name;

    // A language change sets the code's texts again.
    m_dialog->setWindowTitle(QStringLiteral("Form"));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(m_dialog.get(), &change);
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Send Feedback"));
}

TEST_F(FeedbackWidgetTest, SendIsEnabledOnlyForAValidAddress)
{
    const std::pair<const char *, bool> cases[] = {
        {"jo.smith@example.com", true},
        {"a_1%b-c@mail.example.co", true},
        {"jo@example", false},            // no dot after the at sign
        {"jo@example.c", false},          // last part of one letter
        {"jo@example.c0m", false},        // last part not letters
        {"", false},
        {"jo smith@example.com", false},
        {"jo@@example.com", false},
        {"jo@example.com\n<script>", false},  // the whole text must match
        {"jo@example.com\n", false},
    };
    for (const auto &[address, enabled] : cases) {
        SCOPED_TRACE(address);
        enterAddress(QString::fromLatin1(address));
        EXPECT_EQ(sendEnabled(), enabled);
        EXPECT_EQ(FeedbackWidget::isAcceptableAddress(QString::fromLatin1(address)), enabled);
    }
}

TEST_F(FeedbackWidgetTest, AttachmentsAreListedOnceAndRemovedByTheirButton)
{
    const QString log = makeFile("run.log");
    const QString picture = makeFile("screen.png");
    m_dialog->addAttachment(log);
    m_dialog->addAttachment(log);
    m_dialog->addAttachment(m_files.filePath("gone.txt"));
    m_dialog->setFileChooser([&](QWidget *) { return QStringList{picture, log}; });
    Q_EMIT child<QPushButton>("addAttachmentButton")->clicked();
    EXPECT_EQ(m_dialog->attachments(), (QStringList{log, picture}));
    auto *view = child<QListView>("attachmentsListView");
    EXPECT_EQ(view->model()->rowCount(), 2);
    EXPECT_TRUE(listShown());

    // A press left of the remove button's square leaves the row; one inside
    // it removes the row.
    auto *delegate = qobject_cast<FeedbackAttachmentsDelegate *>(view->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 22, 300, 22);
    const QModelIndex first = view->model()->index(0, 0);
    QMouseEvent outside(QEvent::MouseButtonPress, QPointF(280, 30), QPointF(280, 30), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(delegate->editorEvent(&outside, view->model(), option, first));
    EXPECT_EQ(view->model()->rowCount(), 2);
    QMouseEvent inside(QEvent::MouseButtonPress, QPointF(290, 30), QPointF(290, 30), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(delegate->editorEvent(&inside, view->model(), option, first));
    EXPECT_EQ(m_dialog->attachments(), QStringList{picture});
    EXPECT_TRUE(listShown());

    EXPECT_TRUE(delegate->editorEvent(&inside, view->model(), option, view->model()->index(0, 0)));
    EXPECT_TRUE(m_dialog->attachments().isEmpty());
    EXPECT_FALSE(listShown()) << "the last attachment went";
    m_dialog->addAttachment(log);
    EXPECT_TRUE(listShown());
}

TEST_F(FeedbackWidgetTest, SendWithoutTheInstallationsMailSettingsIsRefused)
{
    enterAddress(QStringLiteral("jo@example.com"));
    child<QPlainTextEdit>("messageEdit")->setPlainText(QStringLiteral("The timeline is great."));
    m_dialog->show();
    Q_EMIT child<QPushButton>("sendButton")->clicked();

    ASSERT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_notices[0].icon, QMessageBox::Warning);
    EXPECT_EQ(m_notices[0].title, QStringLiteral("Feedback"));
    EXPECT_EQ(m_notices[0].text, QStringLiteral("Message send failed"));
    EXPECT_EQ(m_dialog->findChild<Mailgun *>(), nullptr) << "nothing was sent";
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_TRUE(sendEnabled()) << "the user may retry";
    EXPECT_EQ(child<QPlainTextEdit>("messageEdit")->toPlainText(), QStringLiteral("The timeline is great."));
}

TEST_F(FeedbackWidgetTest, NetworkFailureIsReportedAndTheDialogStays)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            ++connections;
            socket->abort();
            socket->deleteLater();
        }
    });
    {
        QSettings settings;
        settings.setValue(QLatin1String(FeedbackWidget::kSendingDomainSettingKey), QStringLiteral("mail.example.test"));
        settings.setValue(QLatin1String(Mailgun::kApiKeySettingKey), QStringLiteral("key-test"));
        settings.setValue(QLatin1String(Mailgun::kApiHostSettingKey),
                          QStringLiteral("127.0.0.1:%1").arg(server.serverPort()));
    }
    const QString log = makeFile("run.log");
    m_dialog->addAttachment(log);
    enterAddress(QStringLiteral("jo@example.com"));
    m_dialog->show();

    Q_EMIT child<QPushButton>("sendButton")->clicked();
    EXPECT_FALSE(sendEnabled()) << "one message at a time";
    waitForNotice();

    EXPECT_GE(connections, 1) << "the request reached the server";
    ASSERT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_notices[0].icon, QMessageBox::Warning);
    EXPECT_EQ(m_notices[0].text, QStringLiteral("Message send failed"));
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_TRUE(sendEnabled());
    EXPECT_EQ(m_dialog->attachments(), QStringList{log});
}

TEST_F(FeedbackWidgetTest, SendsTheFormToTheMailApiOfTheSendingDomain)
{
    OneRequestMailServer server;
    QString error;
    ASSERT_TRUE(server.start(m_files.path(), &error)) << error.toStdString();
    // The sender is made at the first send and trusts what the default
    // configuration trusts: here the test's certificate.
    const QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
    QSslConfiguration withTestCertificate = trusted;
    withTestCertificate.setCaCertificates(QSslCertificate::fromPath(server.certificatePath()));
    QSslConfiguration::setDefaultConfiguration(withTestCertificate);
    const auto restoreTrust = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(trusted); });
    {
        QSettings settings;
        settings.setValue(QLatin1String(FeedbackWidget::kSendingDomainSettingKey), QStringLiteral("mail.example.test"));
        settings.setValue(QLatin1String(Mailgun::kApiKeySettingKey), QStringLiteral("key-test"));
        settings.setValue(QLatin1String(Mailgun::kApiHostSettingKey), server.apiHost());
    }
    const QString log = makeFile("run.log");
    m_dialog->addAttachment(log);
    enterAddress(QStringLiteral("jo@example.com"));
    child<QPlainTextEdit>("messageEdit")->setPlainText(QStringLiteral("The timeline is great."));
    m_dialog->show();

    Q_EMIT child<QPushButton>("sendButton")->clicked();
    waitForNotice();

    EXPECT_TRUE(server.head().startsWith("POST /v3/mail.example.test/messages HTTP/1.1\r\n")) << server.head().data();
    const std::vector<std::pair<QString, QByteArray>> expected{
        {QStringLiteral("from"), "jo@example.com"},
        {QStringLiteral("to"), kSupport.toUtf8()},
        {QStringLiteral("subject"), "Feedback on Lanterix 2"},
        {QStringLiteral("text"), "The timeline is great."},
        {QStringLiteral("attachment/run.log"), "log"},
    };
    EXPECT_EQ(server.formParts(), expected);
    ASSERT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_notices[0].icon, QMessageBox::Information);
    EXPECT_EQ(m_notices[0].text, QStringLiteral("Message sent ok"));
    EXPECT_FALSE(m_dialog->isVisible()) << "an accepted message closes the dialog";
}

TEST_F(FeedbackWidgetTest, AcceptedMessageIsConfirmedAndClosesTheDialog)
{
    {
        QSettings settings;
        settings.setValue(QLatin1String(FeedbackWidget::kSendingDomainSettingKey), QStringLiteral("mail.example.test"));
        settings.setValue(QLatin1String(Mailgun::kApiKeySettingKey), QStringLiteral("key-test"));
        // An unusable host: the request cannot leave the machine.
        settings.setValue(QLatin1String(Mailgun::kApiHostSettingKey), QStringLiteral("bad host:x"));
    }
    enterAddress(QStringLiteral("jo@example.com"));
    m_dialog->show();
    Q_EMIT child<QPushButton>("sendButton")->clicked();
    auto *sender = m_dialog->findChild<Mailgun *>();
    ASSERT_NE(sender, nullptr);

    // The service's answer, as the sender reports it.
    m_notices.clear();
    Q_EMIT sender->mailStatus(true);
    ASSERT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_notices[0].icon, QMessageBox::Information);
    EXPECT_EQ(m_notices[0].text, QStringLiteral("Message sent ok"));
    EXPECT_FALSE(m_dialog->isVisible());
}
