#pragma once

// Mailgun: sends e-mail through the HTTP API of the Mailgun e-mail service, one
// multipart form POST per message to https://<api host>/v3/<domain>/messages,
// authenticated with HTTP basic authentication (user "api", the API key as
// password) when the server asks for it. Results arrive as the two mailStatus
// signals; the object keeps no state between messages, so several may be in
// flight at once.
//
// The API host and the API key are settings supplied with the installation
// (kApiHostSettingKey, kApiKeySettingKey); the key is a secret: it is handed
// only to Qt's authenticator and is never logged, shown or put in a message.
// The server's certificate is checked against the SSL configuration (by
// default the system's trust store); errors are never ignored.
//
// Thread: the thread it is created on (GUI as a rule); replies are handled
// there. Owns its network manager (a child); each request's form is owned by
// its reply and freed with it.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtNetwork/QSslConfiguration>

#include <string>
#include <utility>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkReply;
class QSettings;

class ZEPHON_CORE_EXPORT Mailgun final : public QObject
{
    Q_OBJECT

public:
    // Installation settings: the API host as "host[:port]" (always reached over
    // https), and the API key.
    static constexpr char kApiHostSettingKey[] = "Mail/ApiHost";
    static constexpr char kApiKeySettingKey[] = "Mail/ApiKey";
    static constexpr char kDefaultApiHost[] = "api.mailgun.net";
    // The user name of the basic authentication.
    static constexpr char kApiUser[] = "api";
    // Attachments are added while their running total stays below this
    // (24 MiB); a file that would reach it is left out, later smaller ones are
    // still attached.
    static constexpr qint64 kAttachmentLimitBytes = 25165824;
    // A request that makes no progress for this long ends with a network error.
    static constexpr int kTransferTimeoutMs = 60000;
    // At most this much of a reply body is read for its message.
    static constexpr qint64 kMaxReplyBytes = 64 * 1024;

    using HeaderPair = std::pair<QString, QString>;

    // The installation's API host and key in `settings` (the host defaults to
    // kDefaultApiHost; the key to empty).
    [[nodiscard]] static QString apiHostSetting(const QSettings &settings);
    [[nodiscard]] static QString apiKeySetting(const QSettings &settings);

    // Sends to the API host of the application's settings (QSettings()).
    // `domain` is the sending domain, `apiKey` the password of the basic
    // authentication.
    Mailgun(const QString &domain, const QString &apiKey, QObject *parent);
    // Sends to `apiHost` ("host[:port]"); an unusable host makes every send
    // fail with a network error.
    Mailgun(const QString &domain, const QString &apiKey, const QString &apiHost, QObject *parent);
    ~Mailgun() override;

    // The TLS settings of later requests, such as the certificate authorities
    // trusted for the server. Default: QSslConfiguration::defaultConfiguration().
    void setSslConfiguration(const QSslConfiguration &configuration);

    // https://<api host>/v3/<domain, percent-encoded>/messages; empty when the
    // host is unusable.
    QUrl requestUrl() const { return m_requestUrl; }

    // Posts one message and returns at once. Form parts, in this order: "from",
    // "to", "subject", "text", one "cc" per non-empty entry of `copies`, one
    // "attachment" per file of `attachmentPaths` that can be opened, is a
    // regular file and fits the size limit, one "o:tag" per non-empty tag, one
    // "h:<name>" per header pair with a non-empty name. Text parts are UTF-8
    // and say so; an attachment's file name is its base name without quotes,
    // backslashes, CR or LF, and its bytes are read from the file during the
    // upload (files that cannot be opened are left out).
    void send(const QString &from, const QString &to, const QString &subject, const QString &text,
              const QStringList &attachmentPaths, const QStringList &copies, const QStringList &tags,
              const QList<HeaderPair> &headers);

Q_SIGNALS:
    // Per finished message: true when it finished without a network error.
    void mailStatus(bool ok);
    // Then the network-error code (0 for none) and the message: the "message"
    // string of a JSON reply, otherwise the reply's error text.
    void mailStatus(int statusCode, std::string message);

private:
    void handleReply(QNetworkReply *reply);
    void provideCredentials(QNetworkReply *reply, QAuthenticator *authenticator);

    QNetworkAccessManager *m_network = nullptr;  // child
    QUrl m_requestUrl;
    QString m_apiKey;
    QSslConfiguration m_sslConfiguration;
};
