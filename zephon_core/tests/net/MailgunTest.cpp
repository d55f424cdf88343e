#include "zephon_core/util/Mailgun.h"

#include "LocalServerProcess.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtTest/QSignalSpy>

#include <memory>

namespace {

// An HTTPS stand-in for the mail API. Arguments: port, certificate, key, log
// file. Requests without an Authorization header (and every request to the
// domain "always-refused.test") get 401 with a Basic challenge; others are
// split into their form parts and answered by domain. Each request is logged
// as one JSON line before it is answered.
const char kServerScript[] = R"PY(
import json, re, ssl, sys, threading
from http.server import ThreadingHTTPServer, BaseHTTPRequestHandler

port, cert, key, log_path = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
lock = threading.Lock()

def log(record):
    with lock, open(log_path, 'a') as f:
        f.write(json.dumps(record) + '\n')

def parts_of(content_type, body):
    boundary = re.search(r'boundary="?([^";]+)"?', content_type).group(1).encode()
    chunks = body.split(b'--' + boundary)
    parts = []
    for chunk in chunks[1:-1]:
        head, _, payload = chunk[2:].partition(b'\r\n\r\n')
        payload = payload[:-2]
        headers = {}
        for line in head.split(b'\r\n'):
            name, _, value = line.partition(b':')
            headers[name.decode('latin-1').strip().lower()] = value.decode('utf-8', 'replace').strip()
        parts.append({'headers': headers, 'size': len(payload),
                      'text': payload.decode('utf-8', 'replace') if len(payload) < 4096 else None})
    return parts

class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, code, content_type, body, extra=()):
        self.send_response(code)
        self.send_header('Content-Type', content_type)
        self.send_header('Content-Length', str(len(body)))
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get('Content-Length', '0')))
        segments = self.path.split('/')
        domain = segments[2] if len(segments) > 3 else ''
        auth = self.headers.get('Authorization')
        if auth is None or domain == 'always-refused.test':
            log({'path': self.path, 'refused': True})
            self.answer(401, 'application/json', b'{"message": "Forbidden"}',
                        [('WWW-Authenticate', 'Basic realm="MG API"')])
            return
        log({'path': self.path, 'refused': False, 'authorization': auth,
             'parts': parts_of(self.headers['Content-Type'], body)})
        if domain == 'json-error.test':
            self.answer(400, 'application/json', b'{"message": "Domain not found"}')
        elif domain == 'json-number.test':
            self.answer(400, 'application/json; charset=utf-8', b'{"message": 5}')
        elif domain == 'plain-error.test':
            self.answer(400, 'text/plain', b'{"message": "typed as plain text"}')
        else:
            self.answer(200, 'application/json', b'{"id": "<1@test>", "message": "Queued. Thank you."}')

server = ThreadingHTTPServer(('127.0.0.1', port), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
server.serve_forever()
)PY";

const QString kApiKey = QStringLiteral("key-3ax6xnjp29jd6fds4gc373sgvjxteol0");

class MailgunTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_folder->isValid());
        const QString cert = s_folder->filePath("cert.pem");
        const QString key = s_folder->filePath("key.pem");
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1",
                                  "-addext", "subjectAltName=IP:127.0.0.1", "-days", "2", "-keyout", key, "-out",
                                  cert});
        ASSERT_TRUE(openssl.waitForFinished(60000));
        ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAll().toStdString();

        QFile script(s_folder->filePath("mail_server.py"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(kServerScript);
        script.close();

        s_server = std::make_unique<LocalServerProcess>();
        QString error;
        ASSERT_TRUE(s_server->start({script.fileName(), "%PORT%", cert, key, s_folder->filePath("requests.jsonl")},
                                    s_folder->path(), &error))
            << error.toStdString();
    }

    static void TearDownTestSuite()
    {
        s_server.reset();
        s_folder.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_server) << "the mail server did not start";
        ASSERT_TRUE(m_files.isValid());
    }

    static QString apiHost() { return QStringLiteral("127.0.0.1:%1").arg(s_server->port()); }

    // A sender for `domain` that trusts the test's own certificate.
    static std::unique_ptr<Mailgun> makeSender(const QString &domain)
    {
        auto sender = std::make_unique<Mailgun>(domain, kApiKey, apiHost(), nullptr);
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setCaCertificates(QSslCertificate::fromPath(s_folder->filePath("cert.pem")));
        sender->setSslConfiguration(ssl);
        return sender;
    }

    // The logged requests for `domain`, oldest first.
    static QList<QJsonObject> requestsFor(const QString &domain)
    {
        QList<QJsonObject> found;
        QFile log(s_folder->filePath("requests.jsonl"));
        if (!log.open(QIODevice::ReadOnly))
            return found;
        const QString path = QStringLiteral("/v3/%1/messages").arg(domain);
        for (const QByteArray &line : log.readAll().split('\n')) {
            const QJsonObject record = QJsonDocument::fromJson(line).object();
            if (record.value("path").toString() == path)
                found.append(record);
        }
        return found;
    }

    QString makeFile(const QString &name, qint64 size)
    {
        QFile file(m_files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(size));
        return file.fileName();
    }

    struct Outcome
    {
        bool ok = false;
        int statusCode = -1;
        std::string message;
    };

    static Outcome sendAndWait(Mailgun &sender, const QStringList &attachments = {})
    {
        QSignalSpy okSpy(&sender, qOverload<bool>(&Mailgun::mailStatus));
        QSignalSpy statusSpy(&sender, qOverload<int, std::string>(&Mailgun::mailStatus));
        sender.send("from@example.test", "to@example.test", "subject", "text", attachments, {}, {}, {});
        EXPECT_TRUE(statusSpy.wait(60000));
        Outcome outcome;
        if (okSpy.count() != 1 || statusSpy.count() != 1) {
            ADD_FAILURE() << "expected one of each signal";
            return outcome;
        }
        outcome.ok = okSpy.at(0).at(0).toBool();
        outcome.statusCode = statusSpy.at(0).at(0).toInt();
        outcome.message = statusSpy.at(0).at(1).value<std::string>();
        return outcome;
    }

    static std::unique_ptr<QTemporaryDir> s_folder;
    static std::unique_ptr<LocalServerProcess> s_server;
    QTemporaryDir m_files;
};

std::unique_ptr<QTemporaryDir> MailgunTest::s_folder;
std::unique_ptr<LocalServerProcess> MailgunTest::s_server;

QString partName(const QJsonObject &part)
{
    const QString disposition = part.value("headers").toObject().value("content-disposition").toString();
    const int start = disposition.indexOf("name=\"") + 6;
    return disposition.mid(start, disposition.indexOf('"', start) - start);
}

TEST_F(MailgunTest, PostsTheFormInOrderWithBasicAuthenticationAfterTheChallenge)
{
    const QString attachment = makeFile("notes.txt", 0);
    {
        QFile file(attachment);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("attached bytes");
    }
    // Hostile file name: quotes, a backslash and a line break would end the
    // part header if copied into it.
    const QString hostileName = makeFile("re\"po\\rt\n.log", 7);

    const auto sender = makeSender("mg.example.test");
    EXPECT_EQ(sender->requestUrl(), QUrl(QStringLiteral("https://%1/v3/mg.example.test/messages").arg(apiHost())));
    QSignalSpy okSpy(sender.get(), qOverload<bool>(&Mailgun::mailStatus));
    QSignalSpy statusSpy(sender.get(), qOverload<int, std::string>(&Mailgun::mailStatus));
    sender->send(QStringLiteral("Zoë <zoe@example.test>"), "ops@example.test", QStringLiteral("Café status"),
                 QStringLiteral("Line 1\nŁódź"), {attachment, m_files.filePath("missing.txt"), hostileName},
                 {"copy1@example.test", "", "copy2@example.test"}, {"feedback", ""},
                 {{"X-Trace", "42"}, {"", "dropped"}, {"Evil\"\r\nBcc: x", "v"}});
    ASSERT_TRUE(statusSpy.wait(30000));
    ASSERT_EQ(okSpy.count(), 1);
    EXPECT_TRUE(okSpy.at(0).at(0).toBool());
    EXPECT_EQ(statusSpy.at(0).at(0).toInt(), 0);
    EXPECT_EQ(statusSpy.at(0).at(1).value<std::string>(), "Queued. Thank you.");

    const QList<QJsonObject> requests = requestsFor("mg.example.test");
    ASSERT_EQ(requests.size(), 2);
    // Credentials go out only once the server has asked for them.
    EXPECT_TRUE(requests[0].value("refused").toBool());
    EXPECT_EQ(requests[1].value("authorization").toString(),
              "Basic " + QByteArray("api:" + kApiKey.toUtf8()).toBase64());

    const QJsonArray parts = requests[1].value("parts").toArray();
    const struct
    {
        QString name;
        QString text;  // body of a text part, or the file name of an attachment
    } expected[] = {
        {"from", QStringLiteral("Zoë <zoe@example.test>")},
        {"to", "ops@example.test"},
        {"subject", QStringLiteral("Café status")},
        {"text", QStringLiteral("Line 1\nŁódź")},
        {"cc", "copy1@example.test"},
        {"cc", "copy2@example.test"},
        {"attachment", "notes.txt"},
        {"attachment", "report.log"},
        {"o:tag", "feedback"},
        {"h:X-Trace", "42"},
        {"h:EvilBcc: x", "v"},
    };
    ASSERT_EQ(parts.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QJsonObject part = parts[i].toObject();
        const QJsonObject headers = part.value("headers").toObject();
        SCOPED_TRACE(expected[i].name.toStdString());
        EXPECT_EQ(partName(part), expected[i].name);
        if (expected[i].name == "attachment") {
            EXPECT_EQ(headers.value("content-type").toString(), "application/octet-stream");
            EXPECT_EQ(headers.value("content-disposition").toString(),
                      "form-data; name=\"attachment\"; filename=\"" + expected[i].text + "\"");
        } else {
            EXPECT_EQ(headers.value("content-type").toString(), "text/plain; charset=utf-8");
            EXPECT_EQ(part.value("text").toString(), expected[i].text);
        }
    }
    EXPECT_EQ(parts[6].toObject().value("text").toString(), "attached bytes");
    EXPECT_EQ(parts[7].toObject().value("size").toInt(), 7);
}

TEST_F(MailgunTest, AttachesFilesWhileTheTotalStaysBelow24MiB)
{
    constexpr qint64 kMiB = 1024 * 1024;
    const QStringList paths = {
        makeFile("a20.bin", 20 * kMiB),
        makeFile("b3.bin", 3 * kMiB),
        makeFile("c1.bin", 1 * kMiB),  // would make exactly 24 MiB: left out
        makeFile("d100.bin", 100),
        m_files.path(),  // a folder
        "/dev/zero",     // endless, and no size to check
    };
    const auto sender = makeSender("size.example.test");
    const Outcome outcome = sendAndWait(*sender, paths);
    EXPECT_TRUE(outcome.ok) << outcome.message;

    const QList<QJsonObject> requests = requestsFor("size.example.test");
    ASSERT_FALSE(requests.isEmpty());
    QStringList names;
    QList<int> sizes;
    for (const QJsonValue &value : requests.last().value("parts").toArray()) {
        const QJsonObject part = value.toObject();
        if (partName(part) != "attachment")
            continue;
        const QString disposition = part.value("headers").toObject().value("content-disposition").toString();
        names.append(disposition.section("filename=\"", 1).chopped(1));
        sizes.append(part.value("size").toInt());
    }
    EXPECT_EQ(names, (QStringList{"a20.bin", "b3.bin", "d100.bin"}));
    EXPECT_EQ(sizes, (QList<int>{int(20 * kMiB), int(3 * kMiB), 100}));
}

TEST_F(MailgunTest, ReportsTheServersMessageOrTheNetworkError)
{
    const struct
    {
        const char *domain;
        bool ok;
        int statusCode;
        std::string message;  // empty: the reply's error text, checked non-empty
    } cases[] = {
        {"json-error.test", false, QNetworkReply::ProtocolInvalidOperationError, "Domain not found"},
        {"json-number.test", false, QNetworkReply::ProtocolInvalidOperationError, ""},
        {"plain-error.test", false, QNetworkReply::ProtocolInvalidOperationError, ""},
        {"always-refused.test", false, QNetworkReply::AuthenticationRequiredError, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.domain);
        const auto sender = makeSender(c.domain);
        const Outcome outcome = sendAndWait(*sender);
        EXPECT_EQ(outcome.ok, c.ok);
        EXPECT_EQ(outcome.statusCode, c.statusCode);
        if (c.message.empty()) {
            EXPECT_FALSE(outcome.message.empty());
            EXPECT_EQ(outcome.message.find("typed as plain text"), std::string::npos);
        } else {
            EXPECT_EQ(outcome.message, c.message);
        }
        EXPECT_EQ(outcome.message.find(kApiKey.toStdString()), std::string::npos);
    }
}

TEST_F(MailgunTest, RefusesAServerItDoesNotTrust)
{
    // The default configuration trusts the system's authorities only.
    Mailgun sender("untrusted.example.test", kApiKey, apiHost(), nullptr);
    const Outcome outcome = sendAndWait(sender);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.statusCode, QNetworkReply::SslHandshakeFailedError);
    EXPECT_TRUE(requestsFor("untrusted.example.test").isEmpty());
}

TEST(Mailgun, BuildsTheRequestAddress)
{
    const struct
    {
        const char *name;
        QString apiHost;
        QString domain;
        QString expected;  // empty: unusable host
    } cases[] = {
        {"plain", "api.mailgun.net", "mg.example.org", "https://api.mailgun.net/v3/mg.example.org/messages"},
        {"port", "127.0.0.1:8443", "mg.example.org", "https://127.0.0.1:8443/v3/mg.example.org/messages"},
        {"domain with path characters", "api.mailgun.net", "a/b?c#d",
         "https://api.mailgun.net/v3/a%2Fb%3Fc%23d/messages"},
        {"host with a path", "api.mailgun.net/evil", "mg.example.org", ""},
        {"host with user information", "user@api.mailgun.net", "mg.example.org", ""},
        {"empty host", "", "mg.example.org", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Mailgun sender(c.domain, kApiKey, c.apiHost, nullptr);
        EXPECT_EQ(sender.requestUrl().toString(QUrl::FullyEncoded), c.expected);
    }
}

} // namespace
