#include "zephon_core/util/Preferences.h"

#include "SettingsTestSupport.h"

#include <QtCore/QFile>
#include <QtTest/QSignalSpy>

namespace {

constexpr SoftwareVersion kVersion{2, 16, 5};

enum PreferenceId : quint32 {
    kShowServiceError = 1,
    kBackupCount = 2,
    kHighlightMode = 3,
    kNeverRegistered = 99,
};

// Counts the writes that reach the store.
class CountingPreferences : public Preferences
{
public:
    using Preferences::Preferences;

    void writeStoredValue(quint32 id, const QVariant &value) override
    {
        ++writes;
        Preferences::writeStoredValue(id, value);
    }

    int writes = 0;
};

class PreferencesTest : public SettingsStoreTest
{
};

} // namespace

TEST_F(PreferencesTest, RegisteredValuesComeFromTheStoreInTheDefaultsType)
{
    // Values as the INI store hands them back after a restart: text.
    seed({
        {"2.16.5/Preference/System/ShowUsbEthServiceError", "false"},
        {"2.16.5/Preference/General/BackupCount", "7"},
    });
    Preferences preferences(kVersion, nullptr);
    QSignalSpy changed(&preferences, &Preferences::valueChanged);
    preferences.addPreference(kShowServiceError, QStringLiteral("Preference/System/ShowUsbEthServiceError"), true);
    preferences.addPreference(kBackupCount, QStringLiteral("Preference/General/BackupCount"), 5);
    preferences.addPreference(kHighlightMode, QStringLiteral("Preference/General/NotStored"), 0.5);

    EXPECT_EQ(preferences.value(kShowServiceError), QVariant(false));
    EXPECT_EQ(preferences.value(kBackupCount).typeId(), QMetaType::Int);
    EXPECT_EQ(preferences.value(kBackupCount), QVariant(7));
    EXPECT_EQ(preferences.value(kHighlightMode), QVariant(0.5));
    EXPECT_FALSE(preferences.value(kNeverRegistered).isValid());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PreferencesTest, StoredValuesThatDoNotConvertComeBackNull)
{
    const struct
    {
        const char *name;
        QVariant defaultValue;
        QVariant stored;
        QVariant expected;
        bool expectNull;
    } cases[] = {
        {"text to int", 5, "12", 12, false},
        {"text to bool", false, "true", true, false},
        {"text to double", 1.0, "2.25", 2.25, false},
        {"missing: default", 5, QVariant(), 5, false},
        {"hostile: letters for an int", 5, "12abc", QVariant(QMetaType::fromType<int>()), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QSettings().clear();
        if (c.stored.isValid())
            seed({{"2.16.5/Preference/X", c.stored}});
        Preferences preferences(kVersion, nullptr);
        preferences.addPreference(1, QStringLiteral("Preference/X"), c.defaultValue);
        const QVariant value = preferences.value(1);
        EXPECT_EQ(value.typeId(), c.defaultValue.typeId());
        EXPECT_EQ(value.isNull(), c.expectNull);
        if (!c.expectNull) {
            EXPECT_EQ(value, c.expected);
        }
    }
}

TEST_F(PreferencesTest, SetValueStoresAndAnnouncesOnlyRealChanges)
{
    CountingPreferences preferences(kVersion, nullptr);
    preferences.addPreference(kBackupCount, QStringLiteral("Preference/General/BackupCount"), 5);
    QSignalSpy changed(&preferences, &Preferences::valueChanged);

    preferences.setValue(kBackupCount, 8);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toUInt(), uint(kBackupCount));
    EXPECT_EQ(changed.at(0).at(1), QVariant(8));
    EXPECT_EQ(preferences.value(kBackupCount), QVariant(8));
    EXPECT_EQ(stored(QStringLiteral("2.16.5/Preference/General/BackupCount")).toInt(), 8);
    EXPECT_EQ(preferences.writes, 1);

    preferences.setValue(kBackupCount, 8);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(preferences.writes, 1);

    // Unknown numbers touch neither the table nor the store.
    preferences.setValue(kNeverRegistered, 3);
    preferences.resetToDefault(kNeverRegistered);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(preferences.writes, 1);
    EXPECT_FALSE(preferences.value(kNeverRegistered).isValid());
    EXPECT_EQ(allKeys(), QStringList({"2.16.5/Preference/General/BackupCount"}));

    preferences.resetToDefault(kBackupCount);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(1), QVariant(5));
    EXPECT_EQ(stored(QStringLiteral("2.16.5/Preference/General/BackupCount")).toInt(), 5);
    preferences.resetToDefault(kBackupCount);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(preferences.writes, 2);
}

TEST_F(PreferencesTest, ValueOfAnotherTypeIsStoredInTheStorageTypeAndKeptAsGiven)
{
    {
        Preferences preferences(kVersion, nullptr);
        preferences.addPreference(kBackupCount, QStringLiteral("Preference/General/BackupCount"), 5);
        preferences.setValue(kBackupCount, QStringLiteral("9"));
        EXPECT_EQ(preferences.value(kBackupCount), QVariant(QStringLiteral("9")));
        EXPECT_EQ(stored(QStringLiteral("2.16.5/Preference/General/BackupCount")), QVariant(9));

        // An enumeration kept in memory as itself and stored as a number.
        preferences.addPreference(kHighlightMode, QStringLiteral("Preferences/General/HighlightMode"),
                                  QVariant::fromValue(Qt::Unchecked), QMetaType::UInt);
        preferences.setValue(kHighlightMode, QVariant::fromValue(Qt::PartiallyChecked));
        EXPECT_EQ(stored(QStringLiteral("2.16.5/Preferences/General/HighlightMode")), QVariant(1u));
    }

    reloadFromDisk();
    EXPECT_EQ(stored(QStringLiteral("2.16.5/Preferences/General/HighlightMode")).typeId(), QMetaType::QString);
    QFile file(QSettings().fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[2.16.5]\n"
                                         "Preference\\General\\BackupCount=9\n"
                                         "Preferences\\General\\HighlightMode=1\n"));

    // After a restart the store hands back text; the entry converts it.
    Preferences restarted(kVersion, nullptr);
    restarted.addPreference(kHighlightMode, QStringLiteral("Preferences/General/HighlightMode"),
                            QVariant::fromValue(Qt::Unchecked), QMetaType::UInt);
    EXPECT_EQ(restarted.value(kHighlightMode), QVariant::fromValue(Qt::PartiallyChecked));
}

TEST_F(PreferencesTest, ReRegisteringReloadsFromTheNewKeySilently)
{
    seed({{"2.16.5/Preference/Old", 1}, {"2.16.5/Preference/New", 2}});
    Preferences preferences(kVersion, nullptr);
    preferences.addPreference(1, QStringLiteral("Preference/Old"), 0);
    QSignalSpy changed(&preferences, &Preferences::valueChanged);

    preferences.addPreference(1, QStringLiteral("Preference/New"), 0);
    EXPECT_EQ(preferences.value(1), QVariant(2));
    EXPECT_EQ(changed.count(), 0);

    preferences.setValue(1, 3);
    EXPECT_EQ(stored(QStringLiteral("2.16.5/Preference/New")).toInt(), 3);
    EXPECT_EQ(stored(QStringLiteral("2.16.5/Preference/Old")).toInt(), 1);
}

TEST_F(PreferencesTest, OlderVersionsValuesAreInheritedAndAResetRestoresEveryDefault)
{
    seed({{"2.16.4/Preference/General/BackupCount", "11"}});
    {
        Preferences preferences(kVersion, nullptr);
        preferences.addPreference(kBackupCount, QStringLiteral("Preference/General/BackupCount"), 5);
        EXPECT_EQ(preferences.value(kBackupCount), QVariant(11));
        EXPECT_EQ(stored(QStringLiteral("2.16.5/Preference/General/BackupCount")).toInt(), 11);
        VersionedSettings(kVersion, nullptr).clearOnNextStart();
    }

    Preferences restarted(kVersion, nullptr);
    restarted.addPreference(kBackupCount, QStringLiteral("Preference/General/BackupCount"), 5);
    restarted.addPreference(kShowServiceError, QStringLiteral("Preference/System/ShowUsbEthServiceError"), true);
    EXPECT_EQ(restarted.value(kBackupCount), QVariant(5));
    EXPECT_EQ(restarted.value(kShowServiceError), QVariant(true));
}
