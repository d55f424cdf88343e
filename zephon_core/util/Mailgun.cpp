#include "zephon_core/util/Mailgun.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace {

// A form field name or file name goes between double quotes in a part header:
// characters that would end the quoted text or the header line are dropped.
QString quotedHeaderText(QString text)
{
    text.remove(QLatin1Char('"'));
    text.remove(QLatin1Char('\\'));
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

QHttpPart textPart(const QString &name, const QString &value)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain; charset=utf-8"));
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArray("form-data; name=\"" + quotedHeaderText(name).toUtf8() + '"'));
    part.setBody(value.toUtf8());
    return part;
}

QUrl makeRequestUrl(const QString &apiHost, const QString &domain)
{
    const QUrl host(QStringLiteral("https://") + apiHost.trimmed(), QUrl::StrictMode);
    if (!host.isValid() || host.host().isEmpty() || !host.userInfo().isEmpty() || !host.path().isEmpty()
        || host.hasQuery() || host.hasFragment())
        return {};
    QUrl url = host;
    url.setPath(QStringLiteral("/v3/%1/messages").arg(QString::fromLatin1(QUrl::toPercentEncoding(domain))),
                QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

} // namespace

QString Mailgun::apiHostSetting(const QSettings &settings)
{
    return settings.value(QLatin1String(kApiHostSettingKey), QLatin1String(kDefaultApiHost)).toString();
}

QString Mailgun::apiKeySetting(const QSettings &settings)
{
    return settings.value(QLatin1String(kApiKeySettingKey)).toString();
}

Mailgun::Mailgun(const QString &domain, const QString &apiKey, QObject *parent)
    : Mailgun(domain, apiKey, apiHostSetting(QSettings()), parent)
{
}

Mailgun::Mailgun(const QString &domain, const QString &apiKey, const QString &apiHost, QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_requestUrl(makeRequestUrl(apiHost, domain))
    , m_apiKey(apiKey)
    , m_sslConfiguration(QSslConfiguration::defaultConfiguration())
{
    connect(m_network, &QNetworkAccessManager::finished, this, &Mailgun::handleReply);
    connect(m_network, &QNetworkAccessManager::authenticationRequired, this, &Mailgun::provideCredentials);
}

Mailgun::~Mailgun() = default;

void Mailgun::setSslConfiguration(const QSslConfiguration &configuration)
{
    m_sslConfiguration = configuration;
}

void Mailgun::send(const QString &from, const QString &to, const QString &subject, const QString &text,
                   const QStringList &attachmentPaths, const QStringList &copies, const QStringList &tags,
                   const QList<HeaderPair> &headers)
{
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    form->append(textPart(QStringLiteral("from"), from));
    form->append(textPart(QStringLiteral("to"), to));
    form->append(textPart(QStringLiteral("subject"), subject));
    form->append(textPart(QStringLiteral("text"), text));
    for (const QString &copy : copies) {
        if (!copy.isEmpty())
            form->append(textPart(QStringLiteral("cc"), copy));
    }

    qint64 attachedBytes = 0;
    for (const QString &path : attachmentPaths) {
        // Only regular files: a device or pipe reports no size and could feed
        // the upload without end.
        const QFileInfo info(path);
        if (!info.isFile())
            continue;
        auto *file = new QFile(path, form);
        if (!file->open(QIODevice::ReadOnly) || attachedBytes + file->size() >= kAttachmentLimitBytes) {
            delete file;
            continue;
        }
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=\"attachment\"; filename=\""
                                  + quotedHeaderText(info.fileName()).toUtf8() + '"'));
        part.setBodyDevice(file);
        form->append(part);
        attachedBytes += file->size();
    }

    for (const QString &tag : tags) {
        if (!tag.isEmpty())
            form->append(textPart(QStringLiteral("o:tag"), tag));
    }
    for (const HeaderPair &header : headers) {
        if (!header.first.isEmpty())
            form->append(textPart(QStringLiteral("h:") + header.first, header.second));
    }

    QNetworkRequest request(m_requestUrl);
    request.setSslConfiguration(m_sslConfiguration);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = m_network->post(request, form);
    form->setParent(reply);
}

void Mailgun::provideCredentials(QNetworkReply *, QAuthenticator *authenticator)
{
    // Handing back the credentials that were just refused makes Qt end the
    // request with an authentication error rather than ask again.
    authenticator->setUser(QLatin1String(kApiUser));
    authenticator->setPassword(m_apiKey);
}

void Mailgun::handleReply(QNetworkReply *reply)
{
    Q_EMIT mailStatus(reply->error() == QNetworkReply::NoError);

    QString message = reply->errorString();
    if (reply->rawHeader("Content-Type").contains("application/json")) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(reply->read(kMaxReplyBytes), &parseError);
        if (parseError.error == QJsonParseError::NoError && document.isObject()) {
            const QJsonValue value = document.object().value(QLatin1String("message"));
            if (value.isString())
                message = value.toString();
        }
    }
    Q_EMIT mailStatus(int(reply->error()), message.toStdString());
    reply->deleteLater();
}
