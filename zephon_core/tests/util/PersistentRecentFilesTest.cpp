#include "zephon_core/util/PersistentRecentFiles.h"
#include "zephon_core/util/VersionedSettings.h"

#include "SettingsTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

namespace {

const QString kPrefix = QStringLiteral("File/RecentFile");

// The lists store themselves through VersionedSettings::instance(), which
// reads the older versions' groups once, when it is made. It is made here,
// before any test, with a group of the previous version in the store, so
// that every test sees 2.16.4 as an older version whatever runs first.
class InstanceEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        const QString organisation = QCoreApplication::organizationName();
        const QString application = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QStringLiteral("Quelby Duzirire"));
        QCoreApplication::setApplicationName(QStringLiteral("Lanterix 2"));
        QSettings().setValue(QStringLiteral("2.16.4/InheritsOlderVersions"), true);
        VersionedSettings::instance();
        QSettings().clear();
        QCoreApplication::setOrganizationName(organisation);
        QCoreApplication::setApplicationName(application);
    }
};

[[maybe_unused]] testing::Environment *const s_instanceEnvironment =
    testing::AddGlobalTestEnvironment(new InstanceEnvironment);

class PersistentRecentFilesTest : public SettingsStoreTest
{
protected:
    void SetUp() override
    {
        SettingsStoreTest::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        // The folder's canonical form, so that expected paths match the
        // normalised ones even when the temporary folder sits behind a link.
        m_root = QDir(m_folder.path()).canonicalPath();
    }

    // Creates the file `name` in the test folder and returns its path.
    QString makeFile(const QString &name) const
    {
        const QString path = m_root + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QStringList makeFiles(int count) const
    {
        QStringList paths;
        for (int i = 1; i <= count; ++i)
            paths.append(makeFile(QStringLiteral("show%1.ql2").arg(i)));
        return paths;
    }

    // The current version's stored list, keys 1 to 5 (null for absent keys).
    static QVariantList storedList()
    {
        QVariantList list;
        for (int i = 1; i <= 5; ++i)
            list.append(stored(QStringLiteral("2.16.5/File/RecentFile%1").arg(i)));
        return list;
    }

    static QVariantList asStored(const QStringList &paths)
    {
        QVariantList list;
        for (const QString &path : paths)
            list.append(path);
        while (list.size() < 5)
            list.append(QVariant());
        return list;
    }

    QTemporaryDir m_folder;
    QString m_root;
};

} // namespace

TEST_F(PersistentRecentFilesTest, KeepsFiveNewestFirstUnderNumberedKeys)
{
    const QStringList paths = makeFiles(6);
    PersistentRecentFiles recent(kPrefix, 5, nullptr);
    EXPECT_EQ(recent.key(1), QStringLiteral("File/RecentFile1"));
    QSignalSpy changed(&recent, &RecentFiles::changed);

    for (const QString &path : paths)
        EXPECT_TRUE(recent.addFile(path));

    const QStringList expected = {paths[5], paths[4], paths[3], paths[2], paths[1]};
    EXPECT_EQ(recent.files(), expected);
    EXPECT_EQ(changed.count(), 6);
    EXPECT_EQ(storedList(), asStored(expected));
    EXPECT_FALSE(stored(QStringLiteral("2.16.5/File/RecentFile6")).isValid());
}

TEST_F(PersistentRecentFilesTest, AddingAListedPathMovesItToTheFront)
{
    const QStringList paths = makeFiles(3);
    PersistentRecentFiles recent(kPrefix, 5, nullptr);
    for (const QString &path : paths)
        recent.addFile(path);
    QSignalSpy changed(&recent, &RecentFiles::changed);

    // Spelled another way, the same file.
    EXPECT_TRUE(recent.addFile(m_root + QStringLiteral("/./sub/../show1.ql2")));
    const QStringList expected = {paths[0], paths[2], paths[1]};
    EXPECT_EQ(recent.files(), expected);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(storedList(), asStored(expected));

    // Already first: still announced and stored.
    EXPECT_TRUE(recent.addFile(paths[0]));
    EXPECT_EQ(recent.files(), expected);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(PersistentRecentFilesTest, PathsAreNormalisedBeforeTheyAreCompared)
{
    const QString real = makeFile(QStringLiteral("real.ql2"));
    const QString link = m_root + QStringLiteral("/link.ql2");
    ASSERT_TRUE(QFile::link(real, link));

    const struct
    {
        const char *name;
        QString added;
        QString expected;
    } cases[] = {
        {"missing file: cleaned", QStringLiteral("C:/work/../p/show.ql2"), QStringLiteral("C:/p/show.ql2")},
        {"missing file: doubled and dot segments", QStringLiteral("/x//y/./z.ql2"), QStringLiteral("/x/y/z.ql2")},
        {"existing file through a link: its target", link, real},
        {"existing file through dot-dot", m_root + QStringLiteral("/../") + QDir(m_root).dirName() + QStringLiteral("/real.ql2"),
         real},
        {"hostile: only separators and dots", QStringLiteral("//..//./"), QStringLiteral("/")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PersistentRecentFiles recent(kPrefix, 5, nullptr);
        recent.addFile(c.added);
        EXPECT_EQ(recent.files(), QStringList({c.expected}));
    }

    // Letter case tells missing paths apart.
    PersistentRecentFiles recent(kPrefix, 5, nullptr);
    recent.addFile(QStringLiteral("/shows/Show.ql2"));
    recent.addFile(QStringLiteral("/shows/show.ql2"));
    EXPECT_EQ(recent.files(), QStringList({"/shows/show.ql2", "/shows/Show.ql2"}));
}

TEST_F(PersistentRecentFilesTest, RemoveFileStoresOnlyWhenSomethingWasRemoved)
{
    const QStringList paths = makeFiles(3);
    PersistentRecentFiles recent(kPrefix, 5, nullptr);
    for (const QString &path : paths)
        recent.addFile(path);
    QSignalSpy changed(&recent, &RecentFiles::changed);

    // Not listed: nothing changes, nothing is written (a key changed behind
    // the list's back stays as it is).
    seed({{"2.16.5/File/RecentFile1", "written elsewhere"}});
    EXPECT_FALSE(recent.removeFile(m_root + QStringLiteral("/other.ql2")));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(stored(QStringLiteral("2.16.5/File/RecentFile1")).toString(), QStringLiteral("written elsewhere"));

    EXPECT_TRUE(recent.removeFile(paths[1]));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(recent.files(), QStringList({paths[2], paths[0]}));
    EXPECT_EQ(storedList(), asStored({paths[2], paths[0]}));
}

TEST_F(PersistentRecentFilesTest, ClearRemovesEveryPositionInOlderVersionsToo)
{
    seed({
        {"2.16.4/File/RecentFile3", "/older/three.ql2"},
        {"2.16.4/File/RecentFile5", "/older/five.ql2"},
        {"2.16.4/File/LastProject", "/older/last.ql2"},
        {"2.17.0/File/RecentFile1", "/newer/one.ql2"},
        {"2.16.5/File/RecentFile2", "/current/two.ql2"},
    });
    PersistentRecentFiles recent(kPrefix, 5, nullptr);
    QSignalSpy changed(&recent, &RecentFiles::changed);
    recent.clear();

    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(storedList(), asStored({}));
    QStringList remaining = allKeys();
    remaining.sort();
    EXPECT_EQ(remaining, QStringList({"2.16.4/File/LastProject", "2.17.0/File/RecentFile1"}));
}

TEST_F(PersistentRecentFilesTest, RestoreSkipsMissingFilesAndKeepsTheStoredOrder)
{
    QStringList paths = makeFiles(5);
    {
        PersistentRecentFiles recent(kPrefix, 5, nullptr);
        for (const QString &path : paths)
            recent.addFile(path);
    }
    reloadFromDisk();
    ASSERT_TRUE(QFile::remove(paths[2]));

    PersistentRecentFiles restored(kPrefix, 5, nullptr);
    QSignalSpy changed(&restored, &RecentFiles::changed);
    restored.restore();
    EXPECT_EQ(restored.files(), QStringList({paths[4], paths[3], paths[1], paths[0]}));
    EXPECT_EQ(changed.count(), 0);
    // Nothing is rewritten until the next change.
    EXPECT_EQ(stored(QStringLiteral("2.16.5/File/RecentFile3")).toString(), paths[2]);
    restored.addFile(paths[0]);
    EXPECT_EQ(storedList(), asStored({paths[0], paths[4], paths[3], paths[1]}));
}

TEST_F(PersistentRecentFilesTest, RestoreReadsBackAwkwardPathsAndSkipsWhatIsNotAPath)
{
    const QStringList awkward = {
        makeFile(QStringLiteral("show, final.ql2")),
        makeFile(QStringLiteral("@Invalid().ql2")),
        makeFile(QStringLiteral("a=b;c #d.ql2")),
        makeFile(QStringLiteral("Schönheit \"quoted\".ql2")),
    };
    {
        PersistentRecentFiles recent(kPrefix, 5, nullptr);
        for (auto it = awkward.crbegin(); it != awkward.crend(); ++it)
            recent.addFile(*it);
        ASSERT_EQ(recent.files(), awkward);
    }
    // Names an existing file, but is not a string.
    seed({{"2.16.5/File/RecentFile5", makeFile(QStringLiteral("bytes.ql2")).toUtf8()}});
    // Through the file on disk, as at the next start.
    reloadFromDisk();
    ASSERT_EQ(stored(QStringLiteral("2.16.5/File/RecentFile1")).typeId(), QMetaType::QString);
    ASSERT_EQ(stored(QStringLiteral("2.16.5/File/RecentFile5")).typeId(), QMetaType::QByteArray);

    PersistentRecentFiles restored(kPrefix, 5, nullptr);
    restored.restore();
    EXPECT_EQ(restored.files(), awkward);
}

TEST_F(PersistentRecentFilesTest, RestoreInheritsTheListOfAnOlderVersion)
{
    const QStringList paths = makeFiles(2);
    seed({{"2.16.4/File/RecentFile1", paths[1]}, {"2.16.4/File/RecentFile2", paths[0]}});

    PersistentRecentFiles recent(kPrefix, 5, nullptr);
    recent.restore();
    EXPECT_EQ(recent.files(), QStringList({paths[1], paths[0]}));
    EXPECT_EQ(stored(QStringLiteral("2.16.5/File/RecentFile1")).toString(), paths[1]);
}
