#include "applications/lanterix/TanselPreferences.h"

#include "components/lx_engine/programming/TimelineProperties.h"
#include "os/MemoryCredentialStore.h"
#include "zephon_core/app/IgnorableMessageBox.h"
#include "zephon_core/util/VersionedSettings.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QSize>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

// A version of its own, so no other test's settings are inherited, and an
// older one for values left by an earlier program.
constexpr SoftwareVersion kVersion{1, 0, 5};
constexpr SoftwareVersion kOlderVersion{1, 0, 4};

struct ExpectedEntry
{
    quint32 index;
    const char *key;
    QVariant defaultValue;
    quint32 pages;
    QVariant otherValue; // a value other than the default, of the same type
};

QVariant text(const char *value)
{
    return QString::fromLatin1(value);
}

// The whole table as the program's users rely on it.
const std::vector<ExpectedEntry> &expectedTable()
{
    static const std::vector<ExpectedEntry> table{
        {0, "Preference/ResetPreferencesOnNextStartup", false, 0, true},
        {1, "Preference/InheritPreferencesFromPreviousVersions", true, 0, false},
        {2, "Preference/System/Theme", text("light"), 1, text("dark")},
        {3, "Preference/System/ShowNewProjectWizard", true, 1, false},
        {4, "Preference/System/ShowUsbEthServiceError", true, 1, false},
        {5, "Preference/System/NotifyAboutBetaReleases", false, 1, true},
        {6, "Preference/System/NumBackupsToKeep", 1, 1, 7},
        {7, "Preference/Network/CloudUsername", text(""), 0, text("ana@example.org")},
        {8, "Preference/Plan/SnapToGrid", true, 4, false},
        {9, "Preference/Plan/SnapToFixtures", false, 4, true},
        {10, "Preference/Plan/ShowRulers", false, 4, true},
        {11, "Preference/Plan/ShowLockedFixtures", false, 4, true},
        {12, "Preference/Plan/ShowXevFixtureCentre", false, 4, true},
        {13, "Preference/Layout/DuplicateFixtures", true, 0, false},
        {14, "Preference/Group/DefaultNaming", QVariant::fromValue(GroupDefaultNaming::ByFixtureModel), 2,
         QVariant::fromValue(GroupDefaultNaming::ByNumber)},
        {15, "Preference/Patch/SheetColumns", 32, 8, 16},
        {16, "Preference/Patch/NewSpacing", 0, 0, 4},
        {17, "Preference/Patch/IgnoreDeleteUniverseWarning", false, 8, true},
        {18, "Preference/Patch/IgnoreUnpatchUniverseWarning", false, 8, true},
        {19, "Preference/Patch/IgnoreUnpatchCollisionsWarning", false, 8, true},
        {20, "Preference/Patch/IgnoreExistingPatchWarning", 0u, 8, 2u},
        {21, "Preference/Patch/PatchIgnoreClearUniverseWarning", false, 8, true},
        {22, "Preference/Patch/PatchIgnoreMoveUniverseWarning", false, 8, true},
        {23, "Preference/Patch/KinetDiscoverInterface", 0, 0, 3},
        {24, "Preference/Media/IgnoreMultipleInstanceWarning", false, 16, true},
        {25, "Preference/Media/IgnoreNoInstancesOnLayoutWarning", false, 16, true},
        {26, "Preference/Media/IgnoreAdditionalXevContentTargetsWarning", false, 16, true},
        {27, "Preference/Media/SearchSameFolderForMissingMedia", 0u, 16, 1u},
        {28, "Preference/Program/IntensityUnit", 0, 2, 1},
        {29, "Preference/Timeline/BackgroundColour", 0xFFFFFFFFu, 32, 0x80102030u},
        {30, "Preference/Timeline/FlagPolesVisible", false, 32, true},
        {31, "Preference/Timeline/Length", 300000, 32, 86400000},
        {32, "Preference/Timeline/LassoMode", 1, 32, 0},
        {33, "Preference/Timeline/ElementLength", 10000, 0, 500},
        {34, "Preference/Timeline/ElementFade", 2000, 32, 0},
        {35, "Preference/Timeline/ElementRelease", 2000, 32, 150},
        {36, "Preference/Timeline/ElementPath", 0, 0, 2},
        {37, "Preference/Interface/NudgeSize", 1, 0, 2},
        {38, "Preference/Interface/JumpSize", 10, 0, 25},
        {39, "Preference/Trigger/AdvancedDateTimeEditView", false, 0, true},
        {40, "Preference/Simulate/OpenClDisabled", false, 128, true},
        {41, "Preference/Simulate/SimulateTestPattern", 0, 128, 3},
        {42, "Preference/Simulate/SimulateTestPatternFrameSize", QSize(640, 360), 128, QSize(1920, 1080)},
        {43, "Preference/Simulate/SimulateTestPatternRepeat", 1.0, 128, 2.5},
        {44, "Preference/Simulate/SimulateTestPatternGridExponent", 3, 128, 5},
        {45, "Preference/Simulate/SimulateComputeDevice", QVariant::fromValue(ComputeDeviceInfo()), 128,
         QVariant::fromValue(ComputeDeviceInfo{QStringLiteral("Mesa"), 1, QStringLiteral("GPU \"two\""), 0})},
        {46, "Preference/Simulate/MuteAudio", false, 128, true},
        {47, "Preference/Network/CloseUploadAfterUploadAll", false, 64, true},
        {48, "Preference/Network/TransferToControllerAfterCloudUpload", true, 64, false},
        {49, "Preference/Network/UseNetworkProxy", false, 64, true},
        {50, "Preference/Network/NetworkProxyHostName", text(""), 64, text("proxy.example.org")},
        {51, "Preference/Network/NetworkProxyPort", 0, 64, 3128},
        {52, "Preference/Network/NetworkProxyUsername", text(""), 64, text("ana")},
        {53, "Preference/Network/NetworkProxyHostPassword", text(""), 64, text("s3cr=t;pass")},
        {54, "Preference/Import/DelimiterComma", true, 0, false},
        {55, "Preference/Import/DelimiterTab", false, 0, true},
        {56, "Preference/Import/DelimiterSpace", false, 0, true},
        {57, "Preference/Import/DelimiterOther", text(""), 0, text("|;")},
        {58, "Preference/ScriptEditor/FontSize", 10, 0, 14},
        {59, "Preference/Program/ColourPickerColourModel", 1, 2, 0},
        {60, "Preference/Program/ColourPickerView", 0, 2, 1},
        {61, "Preferences/General/HighlightMode", QVariant::fromValue(HighlightMode::Static), 2,
         QVariant::fromValue(HighlightMode::Flashing)},
    };
    return table;
}

class TanselPreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override { clearStore(); }
    void TearDown() override
    {
        IgnorableMessageBox::setAnswerHook({});
        clearStore();
    }

    static void clearStore()
    {
        VersionedSettings settings(kVersion, nullptr);
        settings.removeGroup(QStringLiteral("Preference"), true);
        settings.removeGroup(QStringLiteral("Preferences"), true);
        settings.sync();
    }

    std::unique_ptr<TanselPreferences> make() { return std::make_unique<TanselPreferences>(kVersion, m_credentials); }

    // The value the settings store holds under `key` for kVersion, without
    // inheriting.
    static QVariant stored(const QString &key)
    {
        VersionedSettings settings(kVersion, nullptr);
        return settings.value(key, QVariant(), false);
    }

    MemoryCredentialStore m_credentials;
};

} // namespace

TEST_F(TanselPreferencesTest, AFreshStoreGivesEveryDefaultAndEveryValueRoundTrips)
{
    ASSERT_EQ(expectedTable().size(), size_t(TanselPreferences::kPreferenceCount));
    {
        const auto preferences = make();
        for (const ExpectedEntry &entry : expectedTable()) {
            SCOPED_TRACE(entry.key);
            const QVariant value = preferences->value(entry.index);
            EXPECT_EQ(value.metaType(), entry.defaultValue.metaType());
            EXPECT_EQ(value, entry.defaultValue);
            EXPECT_EQ(preferences->pageBits(entry.index), entry.pages);
            EXPECT_FALSE(stored(QString::fromLatin1(entry.key)).isValid()) << "reading a default writes nothing";
        }
        EXPECT_FALSE(preferences->value(62).isValid());
        EXPECT_FALSE(preferences->value(0xFFFFFFFFu).isValid());

        for (const ExpectedEntry &entry : expectedTable())
            preferences->setValue(entry.index, entry.otherValue);
    }

    // Every entry went to its own key (the password to the credential
    // store only) and comes back with its type in a new object.
    for (const ExpectedEntry &entry : expectedTable()) {
        SCOPED_TRACE(entry.key);
        const QVariant raw = stored(QString::fromLatin1(entry.key));
        if (entry.index == TanselPreferences::kNetworkProxyHostPassword) {
            EXPECT_FALSE(raw.isValid());
            EXPECT_EQ(m_credentials.read(QString::fromLatin1(entry.key)), entry.otherValue.toString());
        } else {
            EXPECT_TRUE(raw.isValid());
        }
    }
    const auto reopened = make();
    for (const ExpectedEntry &entry : expectedTable()) {
        SCOPED_TRACE(entry.key);
        const QVariant value = reopened->value(entry.index);
        EXPECT_EQ(value.metaType(), entry.defaultValue.metaType());
        EXPECT_EQ(value, entry.otherValue);
    }
}

TEST_F(TanselPreferencesTest, EnumerationsAreStoredAsUnsigned)
{
    {
        VersionedSettings settings(kVersion, nullptr);
        settings.setValue(QStringLiteral("Preferences/General/HighlightMode"), 1u);
        settings.setValue(QStringLiteral("Preference/Group/DefaultNaming"), QStringLiteral("0"));
    }
    auto preferences = make();
    EXPECT_EQ(preferences->value(TanselPreferences::kHighlightMode).value<HighlightMode>(), HighlightMode::Flashing);
    EXPECT_EQ(preferences->value(TanselPreferences::kHighlightMode).metaType(), QMetaType::fromType<HighlightMode>());
    EXPECT_EQ(preferences->value(TanselPreferences::kGroupDefaultNaming).value<GroupDefaultNaming>(),
              GroupDefaultNaming::ByNumber);

    preferences->setValue(TanselPreferences::kHighlightMode, QVariant::fromValue(HighlightMode::Static));
    EXPECT_EQ(stored(QStringLiteral("Preferences/General/HighlightMode")).toString(), QStringLiteral("0"));
    preferences.reset();
    EXPECT_EQ(make()->value(TanselPreferences::kHighlightMode).value<HighlightMode>(), HighlightMode::Static);
}

TEST_F(TanselPreferencesTest, ValuesOfOlderVersionsAreInheritedAndUnconvertibleOnesGiveTheTypesDefault)
{
    {
        VersionedSettings older(kOlderVersion, nullptr);
        older.setValue(QStringLiteral("Preference/Patch/SheetColumns"), 48);
        older.setValue(QStringLiteral("Preference/System/NumBackupsToKeep"), QStringLiteral("many"));
    }
    const auto preferences = make();
    EXPECT_EQ(preferences->value(TanselPreferences::kPatchSheetColumns), QVariant(48));
    EXPECT_EQ(preferences->value(TanselPreferences::kNumBackupsToKeep).metaType(), QMetaType::fromType<int>());
    EXPECT_EQ(preferences->value(TanselPreferences::kNumBackupsToKeep).toInt(), 0);
}

TEST_F(TanselPreferencesTest, RestoringAPageResetsItsEntriesOnlyAndAllPagesResetEverything)
{
    const auto preferences = make();
    const auto setAllToOther = [&] {
        for (const ExpectedEntry &entry : expectedTable())
            preferences->setValue(entry.index, entry.otherValue);
    };
    const auto resetIndexes = [&] {
        std::vector<quint32> reset;
        for (const ExpectedEntry &entry : expectedTable()) {
            if (preferences->value(entry.index) == entry.defaultValue)
                reset.push_back(entry.index);
        }
        return reset;
    };

    setAllToOther();
    QSignalSpy spy(preferences.get(), &Preferences::valueChanged);
    preferences->restoreDefaults(TanselPreferences::kPatchPage);
    EXPECT_EQ(resetIndexes(), (std::vector<quint32>{15, 17, 18, 19, 20, 21, 22}));
    ASSERT_EQ(spy.count(), 7);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), 15u) << "in index order";
    EXPECT_EQ(stored(QStringLiteral("Preference/Patch/SheetColumns")).toInt(), 32);

    preferences->restoreDefaults(TanselPreferences::kLayoutPage | TanselPreferences::kSimulatePage);
    EXPECT_EQ(resetIndexes(), (std::vector<quint32>{8, 9, 10, 11, 12, 15, 17, 18, 19, 20, 21, 22, 40, 41, 42, 43, 44,
                                                    45, 46}));

    // A mask of several pages that is not exactly the all-pages mask leaves
    // the entries on no page alone.
    setAllToOther();
    preferences->restoreDefaults(0xFFFE);
    for (quint32 index : {0u, 1u, 7u, 13u, 16u, 23u, 33u, 36u, 37u, 38u, 39u, 54u, 55u, 56u, 57u, 58u})
        EXPECT_NE(preferences->value(index), expectedTable()[index].defaultValue) << index;

    setAllToOther();
    preferences->restoreDefaults(TanselPreferences::kAllPages);
    EXPECT_EQ(resetIndexes().size(), size_t(TanselPreferences::kPreferenceCount));
    EXPECT_FALSE(m_credentials.read(QStringLiteral("Preference/Network/NetworkProxyHostPassword")).has_value())
        << "a cleared password leaves nothing in the credential store";

    spy.clear();
    preferences->restoreDefaults(TanselPreferences::kAllPages);
    EXPECT_EQ(spy.count(), 0) << "defaults already in place are not written again";
}

TEST_F(TanselPreferencesTest, SettingTheCurrentValueWritesAndSignalsNothing)
{
    const auto preferences = make();
    QSignalSpy spy(preferences.get(), &Preferences::valueChanged);
    preferences->setValue(TanselPreferences::kPatchSheetColumns, 32);
    preferences->setValue(TanselPreferences::kTheme, QStringLiteral("light"));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(stored(QStringLiteral("Preference/Patch/SheetColumns")).isValid());
    EXPECT_FALSE(stored(QStringLiteral("Preference/System/Theme")).isValid());

    preferences->setValue(TanselPreferences::kTheme, QStringLiteral("dark"));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), TanselPreferences::kTheme);
    EXPECT_EQ(spy.at(0).at(1).toString(), QStringLiteral("dark"));
}

TEST_F(TanselPreferencesTest, ActionsToggleTheirEntriesAndFollowChangesMadeElsewhere)
{
    {
        VersionedSettings settings(kVersion, nullptr);
        settings.setValue(QStringLiteral("Preference/Plan/SnapToGrid"), false);
    }
    const auto preferences = make();

    const std::map<quint32, const char *> actions{
        {5, "Notify about beta releases"},
        {8, "Snap to grid"},
        {9, "Snap to fixtures"},
        {10, "Show rulers"},
        {11, "Indicate locked fixtures"},
        {12, "Show fixture centres"},
        {46, "Mute"},
        {47, "Close Upload Project after Upload All"},
        {49, "Use Network Proxy"},
    };
    for (quint32 index = 0; index <= TanselPreferences::kPreferenceCount; ++index) {
        SCOPED_TRACE(index);
        QAction *action = preferences->featureAction(index);
        const auto it = actions.find(index);
        if (it == actions.end()) {
            EXPECT_EQ(action, nullptr);
            continue;
        }
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromLatin1(it->second));
        EXPECT_TRUE(action->isCheckable());
        EXPECT_EQ(action->data(), QVariant(uint(index)));
        EXPECT_EQ(action->parent(), preferences.get());
        EXPECT_EQ(action->isChecked(), preferences->value(index).toBool()) << "checked as loaded";
    }

    QSignalSpy spy(preferences.get(), &Preferences::valueChanged);
    preferences->featureAction(TanselPreferences::kMuteAudio)->toggle();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), TanselPreferences::kMuteAudio);
    EXPECT_EQ(spy.at(0).at(1), QVariant(true));
    EXPECT_EQ(stored(QStringLiteral("Preference/Simulate/MuteAudio")).toBool(), true);

    // A change made elsewhere shows in the action, without a second signal.
    spy.clear();
    preferences->restoreDefaults(TanselPreferences::kLayoutPage);
    EXPECT_TRUE(preferences->featureAction(TanselPreferences::kSnapToGrid)->isChecked());
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(TanselPreferencesTest, IgnorableWarningsAskUntilSilencedAndEachEntryIsSilencedOnItsOwn)
{
    const auto preferences = make();
    struct Answer
    {
        bool tick;
        const char *button; // "continue", "cancel" or "" (closed)
    } answer{};
    int asked = 0;
    IgnorableMessageBox::setAnswerHook([&](IgnorableMessageBox &box) -> QAbstractButton * {
        ++asked;
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Delete Universes"));
        if (answer.tick)
            box.findChild<QCheckBox *>(QStringLiteral("ignoreEdit"))->setChecked(true);
        const QString button = QString::fromLatin1(answer.button);
        if (button.isEmpty())
            return nullptr;
        for (QPushButton *candidate : box.findChildren<QPushButton *>()) {
            if (button == QStringLiteral("continue") ? candidate->text() == QStringLiteral("Delete")
                                                     : candidate->text().contains(QStringLiteral("Cancel")))
                return candidate;
        }
        ADD_FAILURE() << "no button " << answer.button;
        return nullptr;
    });
    const auto warn = [&](quint32 index) {
        return preferences->showIgnorableWarning(index, QStringLiteral("Delete Universes"),
                                                 QStringLiteral("Delete the selected universes?"),
                                                 QStringLiteral("Delete"));
    };

    const struct
    {
        const char *name;
        Answer answer;
        bool result;
        bool silenced;
    } cases[] = {
        {"ticked, then cancelled", {true, "cancel"}, false, false},
        {"ticked, then closed", {true, ""}, false, false},
        {"continued without ticking", {false, "continue"}, true, false},
        {"ticked and continued", {true, "continue"}, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.answer;
        asked = 0;
        EXPECT_EQ(warn(TanselPreferences::kIgnoreDeleteUniverseWarning), c.result);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(preferences->value(TanselPreferences::kIgnoreDeleteUniverseWarning).toBool(), c.silenced);
    }

    asked = 0;
    EXPECT_TRUE(warn(TanselPreferences::kIgnoreDeleteUniverseWarning));
    EXPECT_EQ(asked, 0) << "a silenced warning shows no box";

    answer = {false, "cancel"};
    EXPECT_FALSE(warn(TanselPreferences::kIgnoreUnpatchUniverseWarning));
    EXPECT_EQ(asked, 1) << "silencing one warning leaves the other active";
}

TEST_F(TanselPreferencesTest, TheProxyPasswordNeverReachesTheSettingsFile)
{
    const QString key = QStringLiteral("Preference/Network/NetworkProxyHostPassword");
    const QString legacy = QStringLiteral("legacy-pass-7f3a");
    {
        VersionedSettings older(kOlderVersion, nullptr);
        older.setValue(key, legacy);
        older.sync();
    }
    QString settingsFile;
    {
        const auto preferences = make();
        EXPECT_EQ(preferences->value(TanselPreferences::kNetworkProxyHostPassword), QVariant(legacy));
        EXPECT_EQ(m_credentials.read(key), legacy) << "moved into the credential store";

        preferences->setValue(TanselPreferences::kNetworkProxyHostPassword, QStringLiteral("fresh-pass-91c2"));
        EXPECT_EQ(m_credentials.read(key), QStringLiteral("fresh-pass-91c2"));
        QSettings plain;
        plain.sync();
        settingsFile = plain.fileName();
    }
    EXPECT_FALSE(VersionedSettings(kOlderVersion, nullptr).value(key, QVariant(), false).isValid())
        << "the older version's copy is gone";
    EXPECT_FALSE(stored(key).isValid());
    QFile file(settingsFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << settingsFile.toStdString();
    const QByteArray content = file.readAll();
    EXPECT_FALSE(content.contains("legacy-pass-7f3a"));
    EXPECT_FALSE(content.contains("fresh-pass-91c2"));
    EXPECT_FALSE(content.contains("NetworkProxyHostPassword"));

    // The next start reads the password from the credential store.
    EXPECT_EQ(make()->value(TanselPreferences::kNetworkProxyHostPassword),
              QVariant(QStringLiteral("fresh-pass-91c2")));

    // With a store that kept nothing (memory only, a new process) the
    // password is empty and the user enters it again.
    MemoryCredentialStore emptyStore;
    EXPECT_EQ(TanselPreferences(kVersion, emptyStore).value(TanselPreferences::kNetworkProxyHostPassword),
              QVariant(QString()));
}

TEST_F(TanselPreferencesTest, NewTimelinesTakeTheirColourFlagPolesAndLengthFromThePreferences)
{
    const auto preferences = make();
    TimelineProperties properties;
    properties.backgroundColour = 0;
    properties.length = 5;
    properties.timecodeFormat = 2;
    preferences->defaultTimelineProperties(properties);
    EXPECT_EQ(properties.backgroundColour, 0xFFFFFFFFu);
    EXPECT_FALSE(properties.flagPolesVisible);
    EXPECT_EQ(properties.length, 300000);
    EXPECT_EQ(properties.timecodeFormat, 2) << "the fourth field is the caller's";

    preferences->setValue(TanselPreferences::kTimelineBackgroundColour, 0x80102030u);
    preferences->setValue(TanselPreferences::kTimelineFlagPolesVisible, true);
    preferences->setValue(TanselPreferences::kTimelineLength, 86400000);
    preferences->defaultTimelineProperties(properties);
    EXPECT_EQ(properties.backgroundColour, 0x80102030u);
    EXPECT_TRUE(properties.flagPolesVisible);
    EXPECT_EQ(properties.length, 86400000);
}
