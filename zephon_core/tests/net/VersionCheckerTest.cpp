#include "zephon_core/util/VersionChecker.h"

#include "LocalServerProcess.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkProxy>
#include <QtTest/QSignalSpy>

#include <memory>

namespace {

const SoftwareVersion k291 = SoftwareVersion::fromString(QStringLiteral("2.9.1"));

SoftwareVersion version(const char *text)
{
    const SoftwareVersion parsed = SoftwareVersion::fromString(QString::fromLatin1(text));
    EXPECT_FALSE(parsed.isNull()) << text;
    return parsed;
}

// A feed that lists the running version only.
const char kCurrentFeed[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<?StreamVersion 2?>
<releases>
  <release version="2.9.1">
    <notes>
      Current release.
    </notes>
    <platform os="win32"><downloadpage>https://example.com/2.9.1</downloadpage></platform>
    <message>  Thanks for running 2.9.1.
</message>
  </release>
</releases>
)";

// Releases around 2.9.1, in no particular order.
const char kReleasesFeed[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<releases>
  <release version="3.0.0">
    <notes> Big one </notes>
    <platform os="win32">
      <downloadpage> https://example.com/3.0.0 </downloadpage>
      <downloadfile>https://example.com/3.0.0.exe</downloadfile>
    </platform>
  </release>
  <release version="2.9.3"><platform os="win32"><downloadpage>https://example.com/2.9.3</downloadpage></platform></release>
  <release version="2.9.2" channel="ignored"><platform os="win32"><downloadpage>https://example.com/2.9.2</downloadpage></platform></release>
  <release version="2.9.1 RC4"><platform os="win32"><downloadpage>https://example.com/rc4</downloadpage></platform></release>
  <release version="3.1.0 BETA2"><platform os="win32"><downloadpage>https://example.com/beta2</downloadpage></platform></release>
  <release version="3.2.0"><notes>Mac only</notes><platform os="macosx"><downloadpage>https://example.com/mac</downloadpage></platform></release>
  <release version="3.3.0"><notes>No platform</notes><platform os="linux"><downloadpage>https://example.com/linux</downloadpage></platform></release>
  <release version="3.4.0"><platform os="win32"><downloadpage>file:///etc/passwd</downloadpage><downloadfile>javascript:alert(1)</downloadfile></platform></release>
  <release version="0.0"><notes>zero</notes><message>never shown</message></release>
  <release><notes>no version</notes></release>
</releases>
)";

// Top-level messages for every kind of address, and one inside a release.
const char kMessagesFeed[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<releases>
  <message version="RC|BETA">kinds rc beta</message>
  <message version="rc">lower-case kind</message>
  <message version="RELEASE">release builds</message>
  <message version="2.9.1">exactly 2.9.1</message>
  <message version="2.9.1" from="2.0">version with a bound</message>
  <message from="2.9.0" before="3.0">from 2.9.0 before 3.0</message>
  <message from="2.9.0" after="2.8">from and after</message>
  <message to="2.9.1" before="3.0">to and before</message>
  <message after="2.9.1">after 2.9.1</message>
  <message to="2.9.1" lang="ignored">up to 2.9.1</message>
  <message>everyone &lt;a href="file:///x"&gt;here&lt;/a&gt;</message>
  <release version="2.9.1 RC3"><message version="RELEASE">inside 2.9.1 RC3</message></release>
</releases>
)";

const char kWrongRootFeed[] = R"(<?xml version="1.0"?><versions><message>hi</message></versions>)";

// The feeds of a local server, and the settings that point the checker at it.
class VersionCheckerServerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        writeFeed("lanterix_app_version.xml", kCurrentFeed);
        writeFeed("releases.xml", kReleasesFeed);
        writeFeed("messages.xml", kMessagesFeed);
        writeFeed("wrong_root.xml", kWrongRootFeed);
        // A valid feed whose message would show, padded beyond the size limit.
        writeFeed("huge.xml", "<releases><message>too big</message><!--" + QByteArray(5 * 1024 * 1024, 'x')
                                  + "--></releases>");
        QString error;
        ASSERT_TRUE(m_server.start({"-m", "http.server", "%PORT%", "--bind", "127.0.0.1", "--directory",
                                    m_folder.path()},
                                   m_folder.path(), &error))
            << error.toStdString();
    }

    void writeFeed(const char *name, const QByteArray &contents)
    {
        QFile file(m_folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(contents), contents.size());
    }

    QUrl url(const char *path) const
    {
        QSettings settings(m_folder.filePath("settings.ini"), QSettings::IniFormat);
        settings.setValue(VersionChecker::kUpdateHostSettingKey, QStringLiteral("127.0.0.1:%1").arg(m_server.port()));
        return VersionChecker::feedUrl(settings, QString::fromLatin1(path));
    }

    QTemporaryDir m_folder;
    LocalServerProcess m_server;
};

// Runs one check to its end: the signal must come exactly once.
std::unique_ptr<VersionChecker> check(SoftwareVersion running, const QUrl &url, qint32 platform)
{
    const QNetworkProxy direct(QNetworkProxy::NoProxy);
    auto checker = std::make_unique<VersionChecker>(running, url, &direct, platform, nullptr);
    QSignalSpy spy(checker.get(), &VersionChecker::releaseDataAvailable);
    EXPECT_TRUE(spy.wait(20000));
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 1);
    return checker;
}

TEST_F(VersionCheckerServerTest, FeedListingOnlyTheRunningVersionIsUpToDate)
{
    const auto checker = check(k291, url(VersionChecker::kApplicationFeedPath), VersionChecker::kPlatformWin32);
    EXPECT_TRUE(checker->isUpToDate(false));
    EXPECT_TRUE(checker->newestPatchUpdate().isNull());
    EXPECT_TRUE(checker->newestUpgrade().isNull());
    EXPECT_TRUE(checker->newestPreRelease().isNull());
    // Messages are kept exactly; notes and addresses are trimmed.
    EXPECT_EQ(checker->messages(), QStringList{QStringLiteral("  Thanks for running 2.9.1.\n")});
    EXPECT_EQ(checker->releaseNotes(k291), QStringLiteral("Current release."));
    EXPECT_EQ(checker->downloadPage(k291), QUrl(QStringLiteral("https://example.com/2.9.1")));
}

TEST_F(VersionCheckerServerTest, OffersTheNewestReleaseOfEachKindForTheMatchedPlatform)
{
    const struct
    {
        const char *name;
        qint32 platform;
        const char *patch;
        const char *upgrade;
        const char *preRelease;
    } cases[] = {
        {"win32", VersionChecker::kPlatformWin32, "2.9.3", "3.0.0", "3.1.0 BETA2"},
        {"macosx", VersionChecker::kPlatformMacOsX, nullptr, "3.2.0", nullptr},
        // The feed has no entry for this system: nothing is offered.
        {"no platform", VersionChecker::kPlatformNone, nullptr, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto checker = check(k291, url("/releases.xml"), c.platform);
        const auto expected = [](const char *text) { return text ? version(text) : SoftwareVersion(); };
        EXPECT_EQ(checker->newestRelease(VersionChecker::kPatchUpdate), expected(c.patch));
        EXPECT_EQ(checker->newestRelease(VersionChecker::kUpgrade), expected(c.upgrade));
        EXPECT_EQ(checker->newestRelease(VersionChecker::kPreRelease), expected(c.preRelease));
        EXPECT_EQ(checker->isUpToDate(true), !c.patch && !c.upgrade);
        EXPECT_EQ(checker->isUpToDate(false), !c.patch && !c.upgrade && !c.preRelease);

        // Notes are stored whether or not the release is offered.
        EXPECT_EQ(checker->releaseNotes(version("3.0.0")), QStringLiteral("Big one"));
        EXPECT_EQ(checker->releaseNotes(version("3.2.0")), QStringLiteral("Mac only"));
        EXPECT_EQ(checker->releaseNotes(version("3.3.0")), QStringLiteral("No platform"));
        EXPECT_TRUE(checker->messages().isEmpty());
        // Releases without a version, or with 0.0, are skipped whole; links
        // that are not web addresses are dropped.
        EXPECT_FALSE(checker->releases().contains(SoftwareVersion()));
        EXPECT_FALSE(checker->releases().contains(version("3.4.0")));
    }

    const auto win32 = check(k291, url("/releases.xml"), VersionChecker::kPlatformWin32);
    EXPECT_EQ(win32->downloadPage(version("3.0.0")), QUrl(QStringLiteral("https://example.com/3.0.0")));
    EXPECT_EQ(win32->releases().at(version("3.0.0")).downloads.at(VersionChecker::kPlatformWin32).downloadFile,
              QUrl(QStringLiteral("https://example.com/3.0.0.exe")));
    EXPECT_TRUE(win32->downloadPage(version("3.2.0")).isEmpty());
    EXPECT_TRUE(win32->downloadPage(version("9.9.9")).isEmpty());
}

TEST_F(VersionCheckerServerTest, ReleaseCandidateRunningSeesItsRelease)
{
    const auto checker = check(version("2.9.1 RC3"), url("/releases.xml"), VersionChecker::kPlatformWin32);
    EXPECT_EQ(checker->newestPatchUpdate(), version("2.9.3"));
    EXPECT_EQ(checker->newestPreRelease(), version("3.1.0 BETA2"));
}

TEST_F(VersionCheckerServerTest, FiltersMessagesByVersionAndBuildKind)
{
    const QString everyone = QStringLiteral("everyone <a href=\"file:///x\">here</a>");
    const struct
    {
        const char *running;
        QStringList expected;
    } cases[] = {
        {"2.9.1", {"release builds", "exactly 2.9.1", "from 2.9.0 before 3.0", "up to 2.9.1", everyone}},
        {"2.9.0", {"release builds", "from 2.9.0 before 3.0", "up to 2.9.1", everyone}},
        {"2.9.1 RC3", {"kinds rc beta", "from 2.9.0 before 3.0", "up to 2.9.1", everyone, "inside 2.9.1 RC3"}},
        {"3.0.0 BETA1", {"kinds rc beta", "from 2.9.0 before 3.0", "after 2.9.1", everyone}},
        {"3.0.0 DEBUG1", {"from 2.9.0 before 3.0", "after 2.9.1", everyone}},
        {"3.0.0", {"release builds", "after 2.9.1", everyone}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.running);
        const auto checker = check(version(c.running), url("/messages.xml"), VersionChecker::kPlatformWin32);
        EXPECT_EQ(checker->messages(), c.expected);
        EXPECT_TRUE(checker->isUpToDate(false));
    }
}

TEST_F(VersionCheckerServerTest, FailedOrRefusedFeedsLeaveNothingRead)
{
    const struct
    {
        const char *name;
        const char *path;
    } cases[] = {
        {"root other than releases", "/wrong_root.xml"},
        {"missing feed (404)", VersionChecker::kIoModuleFeedPath},
        {"feed beyond the size limit", "/huge.xml"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto checker = check(k291, url(c.path), VersionChecker::kPlatformWin32);
        EXPECT_TRUE(checker->isUpToDate(false));
        EXPECT_TRUE(checker->releases().empty());
        EXPECT_TRUE(checker->messages().isEmpty());
    }
}

TEST(VersionCheckerNetwork, UnreachableHostStillAnswersOnce)
{
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/lanterix_app_version.xml").arg(LocalServerProcess::freePort()));
    const auto checker = check(k291, url, VersionChecker::kPlatformWin32);
    EXPECT_TRUE(checker->isUpToDate(false));
    EXPECT_TRUE(checker->messages().isEmpty());
}

#if defined(Q_OS_LINUX)
// The feed names Windows and macOS downloads only: here no release is offered.
TEST_F(VersionCheckerServerTest, OffersNoDownloadOnThisSystem)
{
    const QNetworkProxy direct(QNetworkProxy::NoProxy);
    VersionChecker checker(k291, url("/releases.xml"), &direct, nullptr);
    QSignalSpy spy(&checker, &VersionChecker::releaseDataAvailable);
    ASSERT_TRUE(spy.wait(20000));
    EXPECT_FALSE(checker.releases().empty());
    EXPECT_TRUE(checker.isUpToDate(false));
    EXPECT_TRUE(checker.downloadPage(version("3.0.0")).isEmpty());
}
#endif

TEST(VersionChecker, BuildsTheFeedAddressFromTheUpdateHostSetting)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct
    {
        const char *name;
        const char *host;  // null: setting absent
        const char *expected;  // empty: refused
    } cases[] = {
        {"default host", nullptr, "http://updates.quelby.com/lanterix_app_version.xml"},
        {"host and port", "127.0.0.1:8080", "http://127.0.0.1:8080/lanterix_app_version.xml"},
        {"https base", " https://updates.example.org/ ", "https://updates.example.org/lanterix_app_version.xml"},
        {"other scheme", "file:///etc", ""},
        {"path and query", "updates.example.org/x?y=1", ""},
        {"user information", "user:secret@updates.example.org", ""},
        {"empty", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QSettings settings(folder.filePath(QString::fromLatin1(c.name) + ".ini"), QSettings::IniFormat);
        if (c.host)
            settings.setValue(VersionChecker::kUpdateHostSettingKey, QString::fromLatin1(c.host));
        EXPECT_EQ(VersionChecker::feedUrl(settings, QString::fromLatin1(VersionChecker::kApplicationFeedPath)),
                  QUrl(QString::fromLatin1(c.expected)));
    }
}

// Feed reading without the network: the checker's request goes nowhere (an
// empty address) and no event loop runs while the feed is read.
TEST(VersionChecker, ReadFeedReportsMalformedFeedsAndKeepsWhatCameBefore)
{
    const struct
    {
        const char *name;
        QByteArray feed;
        bool ok;
        QString errorPrefix;
        QStringList messages;
    } cases[] = {
        {"wrong root", kWrongRootFeed, false, "Expecting element named \"releases\" got versions", {}},
        {"unexpected element with text only", "<releases><extra>t</extra><message>m</message></releases>", true, "",
         {"m"}},
        {"unexpected element with children",
         "<releases><message>first</message><extra><x/></extra><message>second</message></releases>", false,
         "Expected character data.", {"first"}},
        {"markup inside a message", "<releases><message>a</message><message>see <b>this</b></message></releases>",
         false, "Expected character data.", {"a"}},
        {"cut short", "<releases><message>a</message><release version=\"2.9.2\">", false, "Premature end of document.",
         {"a"}},
        {"empty", "", false, "Error near line 1: Premature end of document.", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        VersionChecker checker(k291, QUrl(), nullptr, VersionChecker::kPlatformWin32, nullptr);
        QBuffer buffer;
        buffer.setData(c.feed);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        const auto [ok, error] = checker.readFeed(buffer);
        EXPECT_EQ(ok, c.ok);
        if (!c.ok) {
            EXPECT_TRUE(error.startsWith(c.errorPrefix)) << error.toStdString();
        }
        EXPECT_EQ(checker.messages(), c.messages);
    }
}

TEST(VersionChecker, PreReleasesCountUnlessIgnored)
{
    VersionChecker checker(k291, QUrl(), nullptr, VersionChecker::kPlatformWin32, nullptr);
    QBuffer buffer;
    buffer.setData(R"(<releases><release version="2.9.2 BETA1"><platform os="win32">
                      <downloadpage>https://example.com/b1</downloadpage></platform></release></releases>)");
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    ASSERT_TRUE(checker.readFeed(buffer).first);
    EXPECT_EQ(checker.newestPreRelease(), version("2.9.2 BETA1"));
    EXPECT_TRUE(checker.isUpToDate(true));
    EXPECT_FALSE(checker.isUpToDate(false));

    // A second reading clears the table and the messages but not the slots.
    QBuffer empty;
    empty.setData("<releases/>");
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    ASSERT_TRUE(checker.readFeed(empty).first);
    EXPECT_TRUE(checker.releases().empty());
    EXPECT_EQ(checker.newestPreRelease(), version("2.9.2 BETA1"));
    EXPECT_TRUE(checker.isUpToDate(false));
}

} // namespace
