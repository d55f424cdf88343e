// What the application initialisation hands to the services it sets up: the
// live-video test pattern, the USB-to-Ethernet service flag and the built-in
// gradient folder; the notice of a GPU plug-in that crashed the previous start,
// and the project path of the command line that the launch opens.

#include "applications/lanterix/TanselApp.h"
#include "applications/lanterix/TanselPreferences.h"
#include "components/lx_engine/playback/LiveVideoIn.h"
#include "components/lx_engine/playback/PlaybackAPI.h"
#include "zephon_core/util/Preferences.h"
#include "zephon_core/util/VersionedSettings.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QSize>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtWidgets/QMessageBox>

#include <optional>
#include <vector>

namespace {

using P = TanselPreferences;

// The four test-pattern preferences in a store of their own (a version no
// other test uses), set to the values of one case.
class PatternPreferences : public Preferences
{
public:
    PatternPreferences(quint32 pattern, double repeat, int exponent, QSize size)
        : Preferences(SoftwareVersion{9, 9, 9}, nullptr)
    {
        addPreference(P::kSimulateTestPattern, QStringLiteral("Pattern"), 0);
        addPreference(P::kSimulateTestPatternRepeat, QStringLiteral("Repeat"), 1.0);
        addPreference(P::kSimulateTestPatternGridExponent, QStringLiteral("Exponent"), 0);
        addPreference(P::kSimulateTestPatternFrameSize, QStringLiteral("Size"), QSize(640, 360));
        setValue(P::kSimulateTestPattern, pattern);
        setValue(P::kSimulateTestPatternRepeat, repeat);
        setValue(P::kSimulateTestPatternGridExponent, exponent);
        setValue(P::kSimulateTestPatternFrameSize, size);
    }
};

TEST(TanselAppStartUpServices, LiveVideoPatternFromThePreferences)
{
    using Pattern = LiveVideoIn::TestPattern;
    LiveVideoIn &source = LiveVideoIn::instance();
    const Pattern before{10, 20, LiveVideoIn::kRgbFormat, 2, 5};
    struct Case
    {
        const char *name;
        quint32 pattern;
        double repeat;
        int exponent;
        QSize size;
        Pattern expected;
    };
    const std::vector<Case> cases{
        {"bars: repeat in 16.16", 0, 2.5, 7, QSize(640, 360), {640, 360, 0, 0, 163840}},
        {"bars: truncated", 0, 1.00001, 7, QSize(64, 36), {64, 36, 0, 0, 65536}},
        {"grid: exponent", 3, 2.5, 4, QSize(320, 200), {320, 200, 0, 3, 4}},
        {"vertical: exponent", 1, 2.5, -1, QSize(1, 1), {1, 1, 0, 1, -1}},
        {"out of range pattern: left alone", 7, 2.5, 4, QSize(320, 200), before},
        {"hostile repeat and size", 0, 1e300, 0, QSize(-5, 100000), {0, 65535, 0, 0, 2147483647}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        source.writeTestPattern(before.width, before.height, before.format, before.kind, before.parameter);
        const PatternPreferences preferences(c.pattern, c.repeat, c.exponent, c.size);
        TanselApp::applyLiveVideoPreferences(preferences, source);
        EXPECT_EQ(source.testPattern(), std::optional<Pattern>(c.expected));
    }
}

TEST(TanselAppStartUpServices, UsbEthServiceFlagQueriesOnlyAnInstalledService)
{
    struct Case
    {
        const char *name;
        const char *version;
        bool running;
        bool expectedFlag;
        int expectedQueries;
    };
    const std::vector<Case> cases{
        {"not installed: never queried", "", false, false, 0},
        {"installed and running", "1.4.0", true, false, 1},
        {"installed but stopped", "1.4.0", false, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int queries = 0;
        const bool flag = TanselApp::usbEthServiceFlag(QLatin1String(c.version), [&] {
            ++queries;
            return c.running;
        });
        EXPECT_EQ(flag, c.expectedFlag);
        EXPECT_EQ(queries, c.expectedQueries);
    }
    // The private test home holds no service settings.
    EXPECT_TRUE(TanselApp::installedUsbEthServiceVersion().isEmpty());
}

TEST(TanselAppStartUpServices, BuiltInGradientFolderNeedsAResourcesFolder)
{
    QTemporaryDir root;
    const QString program = root.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(program));
    EXPECT_TRUE(TanselApp::builtInGradientFolder(program).isEmpty()) << "never the root's /gradient";

    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("resources"))));
    EXPECT_EQ(TanselApp::builtInGradientFolder(program),
              QDir(root.filePath(QStringLiteral("resources"))).canonicalPath() + QStringLiteral("/gradient"));

    ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("/resources")));
    EXPECT_EQ(TanselApp::builtInGradientFolder(program), program + QStringLiteral("/resources/gradient"));
}

// Marks every text with the context it was looked up in.
class ContextMarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return QLatin1Char('[') + QLatin1String(context) + QLatin1Char(']') + QString::fromUtf8(sourceText);
    }
};

TEST(TanselAppStartUpServices, GpuLoadFailureBoxTextsAndTheirContexts)
{
    ContextMarkingTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

    const std::unique_ptr<QMessageBox> box = TanselApp::gpuLoadFailureBox(nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("[QObject]Application error"));
    EXPECT_EQ(box->text(), QStringLiteral("[QObject]The application previously failed to start due to an error "
                                          "attempting to load OpenCL drivers"));
    EXPECT_EQ(box->informativeText(),
              QStringLiteral("[TanselApp]Check your graphics driver is up to date. OpenCL has been disabled. You "
                             "can change this in Preferences under the Simulate tab."));
    EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST(TanselAppStartUpServices, ARelativeProjectPathNamesAFileOfTheStartFolder)
{
    const QString before = QDir::currentPath();
    const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
    QTemporaryDir start;
    ASSERT_TRUE(QDir::setCurrent(start.path()));
    const QString startFolder = QDir::currentPath();

    const QString relative = TanselApp::projectPathToOpen(QStringLiteral("shows/hall.ql2"));
    const QString absolute = TanselApp::projectPathToOpen(QStringLiteral("/srv/shows/hall.ql2"));
    // The launch makes the program's folder current before the file opens.
    ASSERT_TRUE(QDir::setCurrent(QCoreApplication::applicationDirPath()));

    EXPECT_EQ(QFileInfo(relative).absoluteFilePath(), startFolder + QStringLiteral("/shows/hall.ql2"));
    EXPECT_EQ(absolute, QStringLiteral("/srv/shows/hall.ql2"));
    EXPECT_TRUE(TanselApp::projectPathToOpen(QString()).isEmpty()) << "no path: nothing to open";
}

TEST(TanselAppStartUpServices, PlaybackTestOptionsAreKeptForTheEngine)
{
    PlaybackAPI::setTestOptions(true, false, true, 1500);
    EXPECT_EQ(PlaybackAPI::testOptions(), (PlaybackAPI::TestOptions{true, false, true, 1500}));
    PlaybackAPI::setTestOptions(false, false, false, 0);
    EXPECT_EQ(PlaybackAPI::testOptions(), PlaybackAPI::TestOptions());
}

} // namespace
