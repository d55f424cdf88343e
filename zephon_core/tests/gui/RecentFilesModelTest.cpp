#include "zephon_core/util/PersistentRecentFiles.h"
#include "zephon_core/util/RecentFilesModel.h"

#include "zephon_core/tests/util/SettingsTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QIcon>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

namespace {

class RecentFilesModelTest : public SettingsStoreTest
{
protected:
    void SetUp() override
    {
        SettingsStoreTest::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        m_root = QDir(m_folder.path()).canonicalPath();
    }

    QString makeFile(const QString &name) const
    {
        const QString path = m_root + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QVariant data(int row, int role) const { return m_model.data(m_model.index(row), role); }

    QTemporaryDir m_folder;
    QString m_root;
    PersistentRecentFiles m_recent{QStringLiteral("File/RecentFile"), 5, nullptr};
    RecentFilesModel m_model{&m_recent, nullptr};
    QAbstractItemModelTester m_tester{&m_model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(RecentFilesModelTest, EmptyListShowsOneBrowseRow)
{
    EXPECT_EQ(m_model.rowCount(), 1);
    EXPECT_EQ(data(0, Qt::DisplayRole).toString(), QStringLiteral("Browse for an existing file..."));
    const QVariant icon = data(0, Qt::DecorationRole);
    EXPECT_EQ(icon.typeId(), QMetaType::QIcon);
    EXPECT_FALSE(icon.value<QIcon>().isNull());
    EXPECT_EQ(data(0, RecentFilesModel::kPathRole), QVariant(QString()));
    EXPECT_FALSE(data(0, RecentFilesModel::kBrowseStateRole).isValid());
    EXPECT_FALSE(data(0, Qt::ToolTipRole).isValid());
    EXPECT_FALSE(m_model.data(QModelIndex(), Qt::DisplayRole).isValid());

    QSignalSpy dataChanged(&m_model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(m_model.setData(m_model.index(0), 3, RecentFilesModel::kBrowseStateRole));
    ASSERT_EQ(dataChanged.count(), 1);
    EXPECT_EQ(dataChanged.at(0).at(0).value<QModelIndex>(), m_model.index(0));
    EXPECT_TRUE(dataChanged.at(0).at(2).value<QList<int>>().isEmpty());
    EXPECT_EQ(data(0, RecentFilesModel::kBrowseStateRole), QVariant(3u));

    // 0 is kept but not shown.
    EXPECT_TRUE(m_model.setData(m_model.index(0), 0, RecentFilesModel::kBrowseStateRole));
    EXPECT_FALSE(data(0, RecentFilesModel::kBrowseStateRole).isValid());
    EXPECT_FALSE(m_model.setData(m_model.index(0), QStringLiteral("x"), Qt::EditRole));
    EXPECT_FALSE(m_model.removeRows(0, 1));
}

TEST_F(RecentFilesModelTest, RowsShowTheListAndFollowItsChanges)
{
    QSignalSpy reset(&m_model, &QAbstractItemModel::modelReset);
    const QString first = makeFile(QStringLiteral("a/first.ql2"));
    const QString second = makeFile(QStringLiteral("b/second.ql2"));
    m_recent.addFile(first);
    m_recent.addFile(second);
    EXPECT_EQ(reset.count(), 2);

    ASSERT_EQ(m_model.rowCount(), 2);
    EXPECT_EQ(data(0, Qt::DisplayRole).toString(), QStringLiteral("second.ql2"));
    EXPECT_EQ(data(0, RecentFilesModel::kPathRole).toString(), second);
    EXPECT_EQ(data(1, RecentFilesModel::kPathRole).toString(), first);
    EXPECT_FALSE(data(0, Qt::DecorationRole).isValid());
    EXPECT_FALSE(m_model.setData(m_model.index(1), 3, RecentFilesModel::kBrowseStateRole));
    EXPECT_TRUE(m_model.setData(m_model.index(0), 4, RecentFilesModel::kBrowseStateRole));
    EXPECT_EQ(data(0, RecentFilesModel::kBrowseStateRole), QVariant(4u));

    m_recent.clear();
    EXPECT_EQ(reset.count(), 3);
    EXPECT_EQ(m_model.rowCount(), 1);
}

TEST_F(RecentFilesModelTest, RemoveRowsTakesExactlyThoseEntriesAndStoresTheList)
{
    QStringList paths;
    for (int i = 1; i <= 4; ++i)
        paths.prepend(makeFile(QStringLiteral("show%1.ql2").arg(i)));
    for (auto it = paths.crbegin(); it != paths.crend(); ++it)
        m_recent.addFile(*it);
    ASSERT_EQ(m_recent.files(), paths);

    QSignalSpy removed(&m_model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&m_model, &QAbstractItemModel::modelReset);
    QSignalSpy listChanged(&m_recent, &RecentFiles::changed);

    const struct
    {
        const char *name;
        int row;
        int count;
        bool childOfRow0;
    } refused[] = {
        {"negative row", -1, 1, false},
        {"row past the list", 4, 1, false},
        {"no rows", 1, 0, false},
        {"rows running past the list", 3, 2, false},
        {"hostile: huge count", 1, std::numeric_limits<int>::max(), false},
        {"below a row", 0, 1, true},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        const QModelIndex parent = c.childOfRow0 ? m_model.index(0) : QModelIndex();
        EXPECT_FALSE(m_model.removeRows(c.row, c.count, parent));
        EXPECT_EQ(m_recent.files(), paths);
    }
    EXPECT_EQ(removed.count(), 0);

    ASSERT_TRUE(m_model.removeRows(1, 2));
    EXPECT_EQ(m_recent.files(), QStringList({paths[0], paths[3]}));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(removed.at(0).at(2).toInt(), 2);
    // Announced as a removal only: the list's own signals were held back.
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(listChanged.count(), 0);
    EXPECT_EQ(stored(QStringLiteral("2.16.5/File/RecentFile1")).toString(), paths[0]);
    EXPECT_EQ(stored(QStringLiteral("2.16.5/File/RecentFile2")).toString(), paths[3]);
    EXPECT_FALSE(stored(QStringLiteral("2.16.5/File/RecentFile3")).isValid());
    EXPECT_FALSE(stored(QStringLiteral("2.16.5/File/RecentFile4")).isValid());
}

TEST_F(RecentFilesModelTest, RemoveRowsTakesAnEntryThatNoLongerMatchesItsNormalisedForm)
{
    // Added while nothing existed there, so kept as written; afterwards the
    // folder becomes a link to one whose file is listed too.
    const QString throughLink = m_root + QStringLiteral("/link/show.ql2");
    m_recent.addFile(throughLink);
    const QString real = makeFile(QStringLiteral("real/show.ql2"));
    ASSERT_TRUE(QFile::link(m_root + QStringLiteral("/real"), m_root + QStringLiteral("/link")));
    m_recent.addFile(real);
    ASSERT_EQ(m_recent.files(), QStringList({real, throughLink}));

    ASSERT_TRUE(m_model.removeRows(1, 1));
    EXPECT_EQ(m_recent.files(), QStringList({real}));
    EXPECT_EQ(m_model.rowCount(), 1);
}
