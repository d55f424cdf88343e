#include "zephon_core/util/VersionedSettings.h"

#include "SettingsTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

#include <algorithm>

namespace {

constexpr SoftwareVersion kCurrent{2, 9, 1};
constexpr SoftwareVersion kRc3{2, 9, 1, SoftwareVersion::kRc | 3};

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

QStringList olderGroupNames(const VersionedSettings &settings)
{
    QStringList names;
    for (const auto &[version, group] : settings.olderVersions())
        names.append(group.groupName);
    return names;
}

class VersionedSettingsTest : public SettingsStoreTest
{
};

} // namespace

TEST_F(VersionedSettingsTest, KeysLiveInTheVersionsGroupOfTheIniStore)
{
    VersionedSettings settings(kRc3, nullptr);
    EXPECT_EQ(settings.versionGroup(), QStringLiteral("2.9.1.RC3"));
    settings.setValue(QStringLiteral("File/LastProject"), QStringLiteral("/shows/a.ql2"));
    settings.sync();

    EXPECT_EQ(stored(QStringLiteral("2.9.1.RC3/File/LastProject")).toString(), QStringLiteral("/shows/a.ql2"));
    EXPECT_FALSE(stored(QStringLiteral("File/LastProject")).isValid());
    // Case matters on Linux: another spelling is another key.
    EXPECT_FALSE(settings.value(QStringLiteral("file/lastproject")).isValid());

    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                         + QStringLiteral("/Quelby Duzirire/Lanterix 2.conf");
    EXPECT_EQ(QDir::cleanPath(QSettings().fileName()), QDir::cleanPath(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[2.9.1.RC3]\nFile\\LastProject=/shows/a.ql2\n"));
}

TEST_F(VersionedSettingsTest, OlderVersionTableHoldsOnlyOlderVersionGroupsNewestFirst)
{
    seed({
        {"File/A", 1},                   // not a version
        {"Geometry/Main", 1},            // not a version
        {"2.10.0/A", 1},                 // newer
        {"2.9.1/A", 1},                  // the version itself
        {"2.9.1.RC3/A", 1},
        {"2.9.1 RC2/A", 1},              // entered under its canonical name
        {"2.9/A", 1},                    // entered as 2.9.0
        {"2.8.7.BETA2/A", 1},
        {"2.8.7.DEBUG9/A", 1},
        {"1.0.0/A", 1},
        {"0.0.0/A", 1},                  // no version
        {"300.1.1/A", 1},                // does not fit a byte: not a version
        {"2.9.1.RC99/A", 1},             // pre-release number above 63
        {"2.9.0/InheritsOlderVersions", false},
    });

    VersionedSettings settings(kCurrent, nullptr);
    EXPECT_EQ(olderGroupNames(settings),
              QStringList({"2.9.1.RC3", "2.9.1.RC2", "2.9.0", "2.8.7.BETA2", "2.8.7.DEBUG9", "1.0.0"}));
    EXPECT_FALSE(settings.olderVersions().at(SoftwareVersion(2, 9, 0)).inheritsOlderVersions);
    EXPECT_TRUE(settings.olderVersions().at(SoftwareVersion(1, 0, 0)).inheritsOlderVersions);
}

TEST_F(VersionedSettingsTest, ValueIsInheritedNewestFirstAndCopiedForward)
{
    seed({
        {"2.10.0/File/A", "newer"},
        {"2.9.1.RC3/File/A", "rc3"},
        {"2.9.0/File/A", "older"},
        {"File/A", "top level"},
        {"2.8.0/File/OnlyOld", "old"},
    });
    VersionedSettings settings(kCurrent, nullptr);

    EXPECT_EQ(settings.value(QStringLiteral("File/A")).toString(), QStringLiteral("rc3"));
    EXPECT_EQ(stored(QStringLiteral("2.9.1/File/A")).toString(), QStringLiteral("rc3"));
    // Copied forward: the older group no longer shows through.
    seed({{"2.9.1.RC3/File/A", "changed later"}});
    EXPECT_EQ(settings.value(QStringLiteral("File/A")).toString(), QStringLiteral("rc3"));

    // Without inheritance a value only older versions hold is not there.
    EXPECT_EQ(settings.value(QStringLiteral("File/OnlyOld"), QStringLiteral("dflt"), false).toString(),
              QStringLiteral("dflt"));
    EXPECT_FALSE(stored(QStringLiteral("2.9.1/File/OnlyOld")).isValid());
    EXPECT_EQ(settings.value(QStringLiteral("File/OnlyOld")).toString(), QStringLiteral("old"));
    EXPECT_EQ(settings.value(QStringLiteral("File/Missing"), 42).toInt(), 42);
    EXPECT_FALSE(stored(QStringLiteral("2.9.1/File/Missing")).isValid());
}

TEST_F(VersionedSettingsTest, InheritanceStopsAfterAGroupThatDoesNotInherit)
{
    const struct
    {
        const char *name;
        bool olderGroupHasValue;
        bool olderGroupInherits;
        QVariant expected;
    } cases[] = {
        {"walk goes past an inheriting group", false, true, "oldest"},
        {"walk stops after a non-inheriting group", false, false, QVariant()},
        {"a non-inheriting group still answers itself", true, false, "middle"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QSettings().clear();
        seed({{"2.8.0/File/A", "oldest"}, {"2.9.0/InheritsOlderVersions", c.olderGroupInherits}});
        if (c.olderGroupHasValue)
            seed({{"2.9.0/File/A", "middle"}});

        VersionedSettings settings(kCurrent, nullptr);
        EXPECT_EQ(settings.value(QStringLiteral("File/A")), c.expected);
    }
}

TEST_F(VersionedSettingsTest, GroupsNotInCanonicalFormYieldNothing)
{
    seed({{"2.9/File/A", "short form"}, {"2.9.1 RC3/File/B", "blank form"}});
    VersionedSettings settings(kCurrent, nullptr);
    EXPECT_FALSE(settings.value(QStringLiteral("File/A")).isValid());
    EXPECT_FALSE(settings.value(QStringLiteral("File/B")).isValid());
}

TEST_F(VersionedSettingsTest, KeysInGroupMergesOlderNamesAndCopiesThemForward)
{
    seed({
        {"2.9.1/File/A", "current"},
        {"2.9.1/File/Sub/Deep", "not a child key"},
        {"2.9.0/File/A", "older a"},
        {"2.9.0/File/B", "older b"},
        {"2.9.0/File/a", "lower-case a"},
        {"2.8.0/File/B", "oldest b"},
        {"2.8.0/File/C", "oldest c"},
        {"2.7.0/File/D", "beyond the stop"},
        {"2.8.0/InheritsOlderVersions", false},
    });
    VersionedSettings settings(kCurrent, nullptr);

    EXPECT_EQ(settings.keysInGroup(QStringLiteral("File"), false), QStringList({"File/A"}));

    const QStringList keys = settings.keysInGroup(QStringLiteral("File"));
    EXPECT_EQ(keys.first(), QStringLiteral("File/A"));  // the current version's own keys come first
    EXPECT_EQ(sorted(keys), QStringList({"File/A", "File/B", "File/C", "File/a"}));
    EXPECT_EQ(stored(QStringLiteral("2.9.1/File/A")).toString(), QStringLiteral("current"));
    EXPECT_EQ(stored(QStringLiteral("2.9.1/File/B")).toString(), QStringLiteral("older b"));
    EXPECT_EQ(stored(QStringLiteral("2.9.1/File/a")).toString(), QStringLiteral("lower-case a"));
    EXPECT_EQ(stored(QStringLiteral("2.9.1/File/C")).toString(), QStringLiteral("oldest c"));
    EXPECT_FALSE(stored(QStringLiteral("2.9.1/File/D")).isValid());
    for (const QString &key : keys)
        EXPECT_TRUE(settings.value(key, QVariant(), false).isValid()) << qPrintable(key);
}

TEST_F(VersionedSettingsTest, RemoveReachesOlderGroupsOnlyWhenAskedAndNeverNewerOnes)
{
    const auto seedAll = [] {
        QSettings().clear();
        seed({
            {"2.10.0/File/A", "newer"},
            {"2.9.1/File/A", "current"},
            {"2.9.1/Geometry/Main", "kept"},
            {"2.9.0/File/A", "older"},
            {"2.9.0/InheritsOlderVersions", false},
            {"2.8.0/File/A", "beyond a non-inheriting group"},
        });
    };

    seedAll();
    {
        VersionedSettings settings(kCurrent, nullptr);
        settings.remove(QStringLiteral("File/A"), false);
        EXPECT_FALSE(stored(QStringLiteral("2.9.1/File/A")).isValid());
        // The older value shows through again.
        EXPECT_EQ(settings.value(QStringLiteral("File/A")).toString(), QStringLiteral("older"));
    }

    seedAll();
    {
        VersionedSettings settings(kCurrent, nullptr);
        settings.remove(QStringLiteral("File/A"), true);
        EXPECT_EQ(sorted(allKeys()),
                  QStringList({"2.10.0/File/A", "2.9.0/InheritsOlderVersions", "2.9.1/Geometry/Main"}));
    }

    seedAll();
    {
        VersionedSettings settings(kCurrent, nullptr);
        settings.removeGroup(QStringLiteral("File"), true);
        EXPECT_EQ(sorted(allKeys()),
                  QStringList({"2.10.0/File/A", "2.9.0/InheritsOlderVersions", "2.9.1/Geometry/Main"}));
    }

    seedAll();
    {
        VersionedSettings settings(kCurrent, nullptr);
        settings.removeGroup(QStringLiteral("File"), false);
        EXPECT_FALSE(stored(QStringLiteral("2.9.1/File/A")).isValid());
        EXPECT_TRUE(stored(QStringLiteral("2.9.0/File/A")).isValid());
    }
}

TEST_F(VersionedSettingsTest, ClearRequestEmptiesTheWholeStoreAtTheNextConstruction)
{
    seed({
        {"2.9.0/File/A", "older"},
        {"2.10.0/File/A", "newer"},
        {"File/TopLevel", "top"},
        {"LooseKey", 1},
        {"2.9.1/File/A", "current"},
    });
    {
        VersionedSettings settings(kCurrent, nullptr);
        settings.clearOnNextStart();
        EXPECT_EQ(stored(QStringLiteral("2.9.1/ClearSettingsOnStartup")).toBool(), true);
        // Nothing is cleared before the restart.
        EXPECT_EQ(settings.value(QStringLiteral("File/A")).toString(), QStringLiteral("current"));
    }

    VersionedSettings restarted(kCurrent, nullptr);
    EXPECT_EQ(sorted(allKeys()),
              QStringList({"2.9.1/ClearSettingsOnStartup", "2.9.1/InheritsOlderVersions"}));
    EXPECT_FALSE(stored(QStringLiteral("2.9.1/ClearSettingsOnStartup")).toBool());
    EXPECT_FALSE(stored(QStringLiteral("2.9.1/InheritsOlderVersions")).toBool());
    // The table was read before the clear; its groups are empty now.
    EXPECT_EQ(olderGroupNames(restarted), QStringList({"2.9.0"}));
    EXPECT_FALSE(restarted.value(QStringLiteral("File/A")).isValid());

    restarted.setValue(QStringLiteral("File/A"), QStringLiteral("after reset"));
    VersionedSettings later(kCurrent, nullptr);
    EXPECT_EQ(later.value(QStringLiteral("File/A")).toString(), QStringLiteral("after reset"));
}

TEST_F(VersionedSettingsTest, WithoutAVersionKeysAreNotGroupedAndNothingIsInherited)
{
    seed({{"2.9.0/File/A", "older"}});
    VersionedSettings settings(SoftwareVersion(0, 0, 0, SoftwareVersion::kRc | 1), nullptr);
    EXPECT_TRUE(settings.versionGroup().isEmpty());
    EXPECT_TRUE(settings.olderVersions().empty());
    EXPECT_FALSE(settings.value(QStringLiteral("File/A")).isValid());

    settings.setValue(QStringLiteral("File/A"), QStringLiteral("plain"));
    EXPECT_EQ(stored(QStringLiteral("File/A")).toString(), QStringLiteral("plain"));

    settings.clearOnNextStart();
    EXPECT_TRUE(stored(QStringLiteral("ClearSettingsOnStartup")).toBool());
    VersionedSettings restarted(SoftwareVersion(), nullptr);
    EXPECT_EQ(sorted(allKeys()), QStringList({"ClearSettingsOnStartup", "InheritsOlderVersions"}));
}

TEST_F(VersionedSettingsTest, InstanceServesTheApplicationsOwnVersion)
{
    VersionedSettings &settings = VersionedSettings::instance();
    EXPECT_EQ(&settings, &VersionedSettings::instance());
    EXPECT_EQ(settings.version(), VersionedSettings::kApplicationVersion);
    EXPECT_EQ(settings.versionGroup(), QStringLiteral("2.16.5"));
}
