#pragma once

// VersionChecker: asks the maker's update host, once, for an XML release feed
// and keeps what the running program needs to know: the newest newer release
// of each kind (patch update, upgrade, pre-release), the notes and download
// addresses of each release, and the messages the feed addresses to the
// running version. When the answer has been handled (whatever the outcome) it
// emits releaseDataAvailable() once; the owner then reads the results and, as a
// rule, deletes the checker. A new check needs a new checker.
//
// Feed (element and attribute names case-sensitive): root "releases" holding
// "release" (attribute "version"; children "notes", "platform" with attribute
// "os" and children "downloadpage" and "downloadfile", and "message") and
// "message" (attributes "version", "from", "to", "after", "before").
//
// Everything read from the feed comes from the network and is untrusted:
// - messages and notes are plain text. Show them as plain text only
//   (Qt::PlainText, or QString::toHtmlEscaped before putting them in rich
//   text); never hand them to a widget that guesses rich text;
// - download addresses are kept only when they are http or https addresses
//   with a host; others are dropped as if absent;
// - a feed larger than kMaxFeedBytes is abandoned unread.
// A release is offered (newestRelease, isUpToDate) only when the feed has a
// download for the platform the checker matches, which by default is the one
// this program runs on; the feed names only "win32" and "macosx", so on other
// systems no release is offered and the checker reports messages alone.
//
// Thread: GUI (the thread it is created on); the network manager delivers the
// reply there and all reading happens in that handler. Owns its network
// manager (a child); copies the proxy it is given.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/SoftwareVersion.h"

#include <QtCore/QObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>
#include <QtCore/QUrl>

#include <map>
#include <utility>

class QIODevice;
class QNetworkAccessManager;
class QNetworkProxy;
class QNetworkReply;
class QSettings;

class ZEPHON_CORE_EXPORT VersionChecker final : public QObject
{
    Q_OBJECT

public:
    // Platform numbers of the feed's "os" attribute.
    static constexpr qint32 kPlatformNone = 0;
    static constexpr qint32 kPlatformWin32 = 1;   // "win32"
    static constexpr qint32 kPlatformMacOsX = 2;  // "macosx"
#if defined(Q_OS_WIN)
    static constexpr qint32 kHostPlatform = kPlatformWin32;
#elif defined(Q_OS_MACOS)
    static constexpr qint32 kHostPlatform = kPlatformMacOsX;
#else
    static constexpr qint32 kHostPlatform = kPlatformNone;
#endif

    // Kinds for newestRelease.
    static constexpr int kPatchUpdate = 0;
    static constexpr int kUpgrade = 1;
    static constexpr int kPreRelease = 2;

    // Feed paths on the update host.
    static constexpr char kApplicationFeedPath[] = "/lanterix_app_version.xml";
    static constexpr char kIoModuleFeedPath[] = "/io_module_releases.xml";
    // Installation setting naming the update host: "host[:port]" (fetched over
    // http) or a base address with its scheme ("https://host[:port]").
    static constexpr char kUpdateHostSettingKey[] = "Network/UpdateHost";
    static constexpr char kDefaultUpdateHost[] = "updates.quelby.com";

    // A larger reply is abandoned and nothing of it is read.
    static constexpr qint64 kMaxFeedBytes = 4 * 1024 * 1024;
    // A transfer that makes no progress for this long is abandoned.
    static constexpr int kTransferTimeoutMs = 30000;

    struct PlatformDownload
    {
        QUrl downloadPage;
        QUrl downloadFile;
    };
    struct ReleaseEntry
    {
        // By platform number.
        std::map<qint32, PlatformDownload> downloads;
        // Trimmed text of the release's last "notes" element.
        QString notes;
    };
    // By version, oldest first.
    using ReleaseTable = std::map<SoftwareVersion, ReleaseEntry>;

    // The address of the feed at `path` on the update host named by `settings`
    // (kUpdateHostSettingKey, default kDefaultUpdateHost). An empty QUrl when the
    // setting is not an http or https host (a check with it fails at once and
    // reports up to date).
    [[nodiscard]] static QUrl feedUrl(const QSettings &settings, QStringView path);

    // Sends the GET for `feedUrl` at once (redirects followed unless they lead
    // from https to http). `proxy` is copied into the network manager when
    // given (null: the manager's default). Releases are offered for
    // kHostPlatform.
    VersionChecker(SoftwareVersion runningVersion, const QUrl &feedUrl, const QNetworkProxy *proxy,
                   QObject *parent);
    // The same, offering releases that have a download for `downloadPlatform`
    // (kPlatformNone: none are offered).
    VersionChecker(SoftwareVersion runningVersion, const QUrl &feedUrl, const QNetworkProxy *proxy,
                   qint32 downloadPlatform, QObject *parent);
    ~VersionChecker() override;

    SoftwareVersion runningVersion() const { return m_runningVersion; }
    // The newest release newer than the running version with the same major
    // and minor number and no pre-release byte; null when there is none.
    SoftwareVersion newestPatchUpdate() const { return m_newestPatchUpdate; }
    // The same with another major or minor number.
    SoftwareVersion newestUpgrade() const { return m_newestUpgrade; }
    // The newest newer release whose tag byte is not zero.
    SoftwareVersion newestPreRelease() const { return m_newestPreRelease; }
    // kPatchUpdate, kUpgrade or kPreRelease; null for any other kind.
    SoftwareVersion newestRelease(int kind) const;

    // True when the feed listed no release with notes or downloads, or nothing
    // newer is offered (pre-releases count unless `ignorePreReleases`).
    bool isUpToDate(bool ignorePreReleases) const;

    // The download page of `version` for the matched platform; empty when the
    // release or that download is missing.
    QUrl downloadPage(SoftwareVersion version) const;
    // The notes of `version`; empty when the feed has no entry for it.
    QString releaseNotes(SoftwareVersion version) const;
    const ReleaseTable &releases() const { return m_releases; }
    // The messages that apply to the running version, in feed order, exactly as
    // the feed holds them (untrimmed). Plain text: see the header comment.
    const QStringList &messages() const { return m_messages; }

    // Clears releases and messages and reads a feed from `device` (open for
    // reading). The newest-release slots are not cleared. Returns (true, "") or
    // (false, the reader's error text); what was read before an error is kept.
    [[nodiscard]] std::pair<bool, QString> readFeed(QIODevice &device);

Q_SIGNALS:
    void releaseDataAvailable();

private:
    class Streamer;

    void handleReply(QNetworkReply *reply);

    QNetworkAccessManager *m_network = nullptr;  // child
    const SoftwareVersion m_runningVersion;
    const qint32 m_downloadPlatform;
    SoftwareVersion m_newestPatchUpdate;
    SoftwareVersion m_newestUpgrade;
    SoftwareVersion m_newestPreRelease;
    ReleaseTable m_releases;
    QStringList m_messages;
    // One or more of DEBUG, BETA, RC, RELEASE joined by "|", case-sensitive.
    const QRegularExpression m_buildKindExpression;
};
