#include "zephon_core/util/VersionChecker.h"

#include "os/DebugOutput.h"
#include "zephon_core/util/XmlStreamer.h"

#include <QtCore/QSettings>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkProxy>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <optional>

namespace {

QRegularExpression makeBuildKindExpression()
{
    const QString word = QStringLiteral("(%1|%2|%3|RELEASE)")
                             .arg(SoftwareVersion::tagName(SoftwareVersion::kDebug),
                                  SoftwareVersion::tagName(SoftwareVersion::kBeta),
                                  SoftwareVersion::tagName(SoftwareVersion::kRc));
    return QRegularExpression(QStringLiteral("^(%1\\|)*%1$").arg(word));
}

bool hasVersionNumbers(SoftwareVersion version)
{
    return version.major != 0 || version.minor != 0 || version.patch != 0;
}

// Build-kind bits of a top-level message's "version" list.
constexpr quint32 kKindRelease = 1;
constexpr quint32 kKindRc = 2;
constexpr quint32 kKindBeta = 4;
constexpr quint32 kKindDebug = 8;

quint32 buildKindBit(quint8 kind)
{
    switch (kind) {
    case SoftwareVersion::kRelease: return kKindRelease;
    case SoftwareVersion::kRc: return kKindRc;
    case SoftwareVersion::kBeta: return kKindBeta;
    default: return kKindDebug;
    }
}

// Download addresses are opened by the update page: only web addresses.
bool isSafeDownloadAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

} // namespace

// Reads one feed into a checker. A fresh streamer per reading; unexpected
// elements are read as text, and one holding child elements ends the reading.
class VersionChecker::Streamer final : public XmlStreamer<VersionChecker>
{
public:
    Streamer() { setUnexpectedElementBehaviour(kErrorOnUnexpectedChildElement); }

    void read(QXmlStreamReader &reader, VersionChecker &checker) override
    {
        if (reader.name() != QLatin1String("releases")) {
            reader.raiseError(QStringLiteral("Expecting element named \"releases\" got ") + reader.name().toString());
            return;
        }
        readChildren(reader, checker,
                     {{QStringLiteral("release"), handler(&Streamer::readRelease)},
                      {QStringLiteral("message"), handler(&Streamer::readTopLevelMessage)}});
    }

    void write(QXmlStreamWriter &, const VersionChecker &) override {}

private:
    void readRelease(QXmlStreamReader &reader, VersionChecker &checker)
    {
        for (const QXmlStreamAttribute &attribute : reader.attributes()) {
            if (attribute.name() == QLatin1String("version"))
                m_releaseVersion = SoftwareVersion::fromString(attribute.value().toString());
        }
        if (!hasVersionNumbers(m_releaseVersion)) {
            reader.readElementText(QXmlStreamReader::SkipChildElements);
            m_releaseVersion = {};
            return;
        }
        readChildren(reader, checker,
                     {{QStringLiteral("platform"), handler(&Streamer::readPlatform)},
                      {QStringLiteral("notes"), handler(&Streamer::readNotes)},
                      {QStringLiteral("message"), handler(&Streamer::readReleaseMessage)}});
        offerRelease(checker);
        m_releaseVersion = {};
    }

    // A release is offered when it is newer and has a download for the
    // checker's platform; it then competes for the slot of its kind.
    void offerRelease(VersionChecker &checker) const
    {
        const SoftwareVersion running = checker.m_runningVersion;
        if (!(m_releaseVersion > running) || checker.m_downloadPlatform == kPlatformNone)
            return;
        const auto entry = checker.m_releases.find(m_releaseVersion);
        if (entry == checker.m_releases.end() || !entry->second.downloads.contains(checker.m_downloadPlatform))
            return;
        SoftwareVersion *slot = &checker.m_newestUpgrade;
        if (m_releaseVersion.tag != 0)
            slot = &checker.m_newestPreRelease;
        else if (m_releaseVersion.major == running.major && m_releaseVersion.minor == running.minor)
            slot = &checker.m_newestPatchUpdate;
        if (m_releaseVersion > *slot)
            *slot = m_releaseVersion;
    }

    void readPlatform(QXmlStreamReader &reader, VersionChecker &checker)
    {
        for (const QXmlStreamAttribute &attribute : reader.attributes()) {
            if (attribute.name() != QLatin1String("os"))
                continue;
            if (attribute.value() == QLatin1String("win32"))
                m_platform = kPlatformWin32;
            else if (attribute.value() == QLatin1String("macosx"))
                m_platform = kPlatformMacOsX;
        }
        if (m_platform == kPlatformNone) {
            reader.readElementText(QXmlStreamReader::SkipChildElements);
            return;
        }
        readChildren(reader, checker,
                     {{QStringLiteral("downloadpage"), handler(&Streamer::readDownloadPage)},
                      {QStringLiteral("downloadfile"), handler(&Streamer::readDownloadFile)}});
        m_platform = kPlatformNone;
    }

    void readDownloadPage(QXmlStreamReader &reader, VersionChecker &checker)
    {
        if (const QUrl url = readDownloadAddress(reader); !url.isEmpty())
            checker.m_releases[m_releaseVersion].downloads[m_platform].downloadPage = url;
    }

    void readDownloadFile(QXmlStreamReader &reader, VersionChecker &checker)
    {
        if (const QUrl url = readDownloadAddress(reader); !url.isEmpty())
            checker.m_releases[m_releaseVersion].downloads[m_platform].downloadFile = url;
    }

    // The element's trimmed text as an address; empty (and the element counted
    // as absent) when it is not a web address.
    QUrl readDownloadAddress(QXmlStreamReader &reader) const
    {
        const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).trimmed();
        if (reader.hasError())
            return {};
        const QUrl url(text);
        if (isSafeDownloadAddress(url))
            return url;
        debugPrintf("Release feed: ignored the %s of %s: not an http or https address\n",
                    qPrintable(currentElementName()), qPrintable(m_releaseVersion.toString()));
        return {};
    }

    void readNotes(QXmlStreamReader &reader, VersionChecker &checker)
    {
        const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).trimmed();
        if (!reader.hasError())
            checker.m_releases[m_releaseVersion].notes = text;
    }

    void readReleaseMessage(QXmlStreamReader &reader, VersionChecker &checker)
    {
        const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (!reader.hasError() && m_releaseVersion == checker.m_runningVersion)
            checker.m_messages.append(text);
    }

    void readTopLevelMessage(QXmlStreamReader &reader, VersionChecker &checker)
    {
        quint32 kindBits = 0;
        bool hasKindList = false;
        QString versionText;
        std::optional<SoftwareVersion> from, to, after, before;
        for (const QXmlStreamAttribute &attribute : reader.attributes()) {
            const QStringView name = attribute.name();
            const QString value = attribute.value().toString();
            if (name == QLatin1String("version")) {
                if (checker.m_buildKindExpression.match(value).hasMatch()) {
                    hasKindList = true;
                    kindBits = 0;
                    for (const QString &word : value.split(QLatin1Char('|'))) {
                        if (word == QLatin1String("RELEASE"))
                            kindBits |= kKindRelease;
                        else if (word == QLatin1String("RC"))
                            kindBits |= kKindRc;
                        else if (word == QLatin1String("BETA"))
                            kindBits |= kKindBeta;
                        else if (word == QLatin1String("DEBUG"))
                            kindBits |= kKindDebug;
                    }
                } else {
                    hasKindList = false;
                    versionText = value;
                }
            } else if (name == QLatin1String("from")) {
                from = SoftwareVersion::fromString(value);
            } else if (name == QLatin1String("to")) {
                to = SoftwareVersion::fromString(value);
            } else if (name == QLatin1String("after")) {
                after = SoftwareVersion::fromString(value);
            } else if (name == QLatin1String("before")) {
                before = SoftwareVersion::fromString(value);
            }
        }
        const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (reader.hasError())
            return;

        const SoftwareVersion running = checker.m_runningVersion;
        bool applies = false;
        if (hasKindList) {
            applies = (kindBits & buildKindBit(running.kind())) != 0;
        } else if (!versionText.isEmpty()) {
            applies = !from && !to && !after && !before && SoftwareVersion::fromString(versionText) == running;
        } else if ((from && after) || (to && before)) {
            applies = false;
        } else {
            applies = (!from || running >= *from) && (!after || running > *after) && (!to || running <= *to)
                      && (!before || running < *before);
        }
        if (applies)
            checker.m_messages.append(text);
    }

    SoftwareVersion m_releaseVersion;
    qint32 m_platform = kPlatformNone;
};

QUrl VersionChecker::feedUrl(const QSettings &settings, QStringView path)
{
    const QString host =
        settings.value(QLatin1String(kUpdateHostSettingKey), QLatin1String(kDefaultUpdateHost)).toString().trimmed();
    QUrl url(host.contains(QLatin1String("://")) ? host : QStringLiteral("http://") + host, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()
        || (url.path() != QLatin1String("") && url.path() != QLatin1String("/"))
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        debugPrintf("Release feed: the update host setting %s is not an http or https host\n",
                    kUpdateHostSettingKey);
        return {};
    }
    url.setPath(path.toString());
    return url;
}

VersionChecker::VersionChecker(SoftwareVersion runningVersion, const QUrl &feedUrl, const QNetworkProxy *proxy,
                               QObject *parent)
    : VersionChecker(runningVersion, feedUrl, proxy, kHostPlatform, parent)
{
}

VersionChecker::VersionChecker(SoftwareVersion runningVersion, const QUrl &feedUrl, const QNetworkProxy *proxy,
                               qint32 downloadPlatform, QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_runningVersion(runningVersion)
    , m_downloadPlatform(downloadPlatform)
    , m_buildKindExpression(makeBuildKindExpression())
{
    if (proxy)
        m_network->setProxy(*proxy);
    connect(m_network, &QNetworkAccessManager::finished, this, &VersionChecker::handleReply);

    QNetworkRequest request(feedUrl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = m_network->get(request);
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64 total) {
        if (received > kMaxFeedBytes || total > kMaxFeedBytes) {
            debugPrintf("Release feed: abandoned a reply larger than %lld bytes\n", kMaxFeedBytes);
            reply->abort();
        }
    });
}

VersionChecker::~VersionChecker() = default;

SoftwareVersion VersionChecker::newestRelease(int kind) const
{
    switch (kind) {
    case kPatchUpdate: return m_newestPatchUpdate;
    case kUpgrade: return m_newestUpgrade;
    case kPreRelease: return m_newestPreRelease;
    default: return {};
    }
}

bool VersionChecker::isUpToDate(bool ignorePreReleases) const
{
    if (m_releases.empty())
        return true;
    if (hasVersionNumbers(m_newestPatchUpdate) || hasVersionNumbers(m_newestUpgrade))
        return false;
    if (ignorePreReleases)
        return true;
    return !hasVersionNumbers(m_newestPreRelease);
}

QUrl VersionChecker::downloadPage(SoftwareVersion version) const
{
    const auto entry = m_releases.find(version);
    if (entry == m_releases.end())
        return {};
    const auto download = entry->second.downloads.find(m_downloadPlatform);
    return download == entry->second.downloads.end() ? QUrl() : download->second.downloadPage;
}

QString VersionChecker::releaseNotes(SoftwareVersion version) const
{
    const auto entry = m_releases.find(version);
    return entry == m_releases.end() ? QString() : entry->second.notes;
}

std::pair<bool, QString> VersionChecker::readFeed(QIODevice &device)
{
    m_releases.clear();
    m_messages.clear();
    Streamer streamer;
    return streamer.load(device, *this, QString());
}

void VersionChecker::handleReply(QNetworkReply *reply)
{
    if (reply->error() == QNetworkReply::NoError && reply->bytesAvailable() > kMaxFeedBytes) {
        // The whole reply can arrive before its progress is seen.
        debugPrintf("Release feed %s: abandoned a reply larger than %lld bytes\n",
                    qPrintable(reply->url().toDisplayString()), kMaxFeedBytes);
    } else if (reply->error() == QNetworkReply::NoError) {
        const auto [ok, error] = readFeed(*reply);
        if (!ok) {
            // What was read before the error is kept; the feed is the maker's to fix.
            debugPrintf("Release feed %s: %s\n", qPrintable(reply->url().toDisplayString()), qPrintable(error));
        }
    } else {
        debugPrintf("Release feed %s: %s\n", qPrintable(reply->url().toDisplayString()),
                    qPrintable(reply->errorString()));
    }
    reply->deleteLater();
    Q_EMIT releaseDataAvailable();
}
