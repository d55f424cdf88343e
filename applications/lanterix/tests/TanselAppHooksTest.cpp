// The application's database hooks: a database saved by a newer build is
// explained, the open database moves into a new working folder, and an
// archive copy gets its own database that, committed and saved, makes a
// file that reopens as an archive; a damaged file is refused with its
// message while the good one stays as it was.

#include "applications/lanterix/TanselAppHooks.h"

#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/project/ProjectCommit.h"
#include "applications/lanterix/project/ProjectDefaults.h"
#include "applications/lanterix/project/TanselLanterixProject.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/TanselProjectResourceManager.h"
#include "zephon_core/app/MessageHandler.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/OpenParams.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

namespace {

class CollectingMessages final : public MessageHandler
{
public:
    void message(const QString &text) override { texts.append(text); }
    QStringList texts;
};

// A saved-by block of `format` with the build date `date`.
QByteArray savedBy(qint32 format, const QString &date)
{
    QByteArray blob;
    QDataStream stream(&blob, QIODevice::WriteOnly);
    stream << format << QByteArray::fromHex("02100500");
    if (format >= 1)
        stream << QStringLiteral("abc1234");
    if (format >= 2)
        stream << date;
    return blob;
}

Archive::DatabaseId openProjectDatabase(TanselLanterixProject &project, bool isNew)
{
    const Archive::DatabaseId id = Archive::createDatabase(
        makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
        projectSectionTable());
    Archive::OpenParams params;
    params.path = project.folderPath() + QStringLiteral("/archive.qeva");
    params.mustExist = !isNew;
    project.prepareOpen(params, isNew);
    Archive::openDatabase(params, id);
    project.setDatabaseId(id);
    return id;
}

} // namespace

TEST(DatabaseExplanation, OnlyALaterBuildDateIsExplained)
{
    const QString program = QStringLiteral("Sep 30 2026");
    struct Case
    {
        const char *name;
        QByteArray blob;
        bool newer;
    };
    const Case cases[] = {
        {"same date", savedBy(2, QStringLiteral("Sep 30 2026")), false},
        {"a day later", savedBy(2, QStringLiteral("Oct  1 2026")), true},
        {"doubled spaces", savedBy(2, QStringLiteral("Oct  1  2026")), true},
        {"earlier", savedBy(2, QStringLiteral("Jan  5 2020")), false},
        {"no date (format 1)", savedBy(1, QString()), false},
        {"empty date", savedBy(2, QString()), false},
        {"unparsable", savedBy(2, QStringLiteral("31/12/2099")), false},
        {"cut short", savedBy(2, QStringLiteral("Oct  1 2026")).left(12), false},
        {"not a block", QByteArray("\xff\xff\xff\xff garbage", 12), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TanselAppHooks::savedByNewerBuild(c.blob, program), c.newer);
        CollectingMessages messages;
        EXPECT_EQ(TanselAppHooks::explainOpenFailure(c.blob, program, messages), c.newer);
        EXPECT_EQ(messages.texts.size(), c.newer ? 1 : 0);
    }
    CollectingMessages messages;
    ASSERT_TRUE(TanselAppHooks::explainOpenFailure(savedBy(2, QStringLiteral("Dec 24 2030")), program, messages));
    EXPECT_EQ(messages.texts.first(),
              QStringLiteral("The project appears to have been saved in a more recently released version of Lanterix "
                             "for an older minor version.\nA newer point release of Lanterix will be needed to open "
                             "this project."));
}

TEST(ArchiveSectionTable, FourArraysAndTheEndRecord)
{
    const auto table = TanselAppHooks::archiveSectionTable();
    ASSERT_EQ(table.size(), 5u);
    const std::pair<Archive::ArrayId, quint32> expected[] = {{0, 25}, {35, 16}, {42, 100}, {37, 41}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(table[i].id, expected[i].first);
        EXPECT_EQ(table[i].capacity, expected[i].second);
    }
    EXPECT_EQ(table[3].flags, 0xbfffffffu);
    EXPECT_TRUE(Archive::ArrayInfo::isTransient(table[3].flags)) << "usage records are never written";
    EXPECT_EQ(table[0].flags, 0x80000000u);
    EXPECT_EQ(table[4].id, Archive::kNoArray);
    EXPECT_TRUE(table[4].name.isEmpty());
}

namespace {

class DatabaseHooks : public ::testing::Test
{
protected:
    DatabaseHooks()
    {
        m_project.setUuid(QUuid::createUuid());
        EXPECT_TRUE(m_project.create(m_project.uuid(), QString(), nullptr));
        m_db = openProjectDatabase(m_project, true);
        Archive::setDatabaseUuid(m_project.uuid(), m_db);
        Archive::Transaction transaction(m_db);
        ensureProjectDefaults(m_db);
        auto manager = Archive::editObject<TanselProjectResourceManager>(TanselProjectResourceManager::kObjectNumber,
                                                                         m_db);
        const QString resources = m_project.folderPath() + QStringLiteral("/resources");
        QDir().mkpath(resources);
        m_resource = manager->addData(resources, QByteArray("a picture"));
        manager->setFileUsage(m_resource, 0x2, true);
        transaction.commit();
        Archive::saveDatabase(m_db, Archive::kSaveFull);
    }
    ~DatabaseHooks() override
    {
        if (Archive::databaseExists(m_db))
            Archive::closeDatabase(m_db);
    }

    TanselLanterixProject m_project{false};
    Archive::DatabaseId m_db = Archive::kNoDatabase;
    QUuid m_resource;
    QTemporaryDir m_files;
    CollectingMessages m_messages;
};

} // namespace

TEST_F(DatabaseHooks, MoveWritesTheDatabaseIntoTheNewFolderUnderTheNewUuid)
{
    QTemporaryDir target;
    const QUuid uuid = QUuid::createUuid();
    TanselAppHooks::moveDatabase(target.path(), uuid, m_db);
    EXPECT_TRUE(QFileInfo::exists(target.filePath(QStringLiteral("archive.qeva/.tansel_project"))));
    EXPECT_EQ(Archive::databaseUuid(m_db), uuid);
    EXPECT_EQ(QFileInfo(Archive::database(m_db).path()).canonicalFilePath(),
              QFileInfo(target.filePath(QStringLiteral("archive.qeva"))).canonicalFilePath());
}

TEST_F(DatabaseHooks, ArchiveEndToEndAndADamagedFileLosesNothing)
{
    // What the framework does for "Archive Project", with this program's hooks.
    TanselLanterixProject archive(false);
    archive.setUuid(QUuid::createUuid());
    ASSERT_TRUE(archive.create(archive.uuid(), QString(), nullptr));
    const Archive::DatabaseId archiveId =
        TanselAppHooks::createArchiveDatabase(archive.folderPath(), archive.uuid(), m_messages, m_db);
    ASSERT_NE(archiveId, Archive::kNoDatabase) << m_messages.texts.join(u'\n').toStdString();
    const auto copied = Archive::getObject<TanselProjectResourceManager>(TanselProjectResourceManager::kObjectNumber,
                                                                         archiveId);
    ASSERT_TRUE(copied) << "the resource manager is copied";
    EXPECT_TRUE(copied->find(m_resource));
    EXPECT_EQ(Archive::databaseUuid(archiveId), archive.uuid());

    archive.setDatabaseId(archiveId);
    archive.setModified(true);
    const QString path = m_files.filePath(QStringLiteral("show.archive.ql2"));
    ASSERT_TRUE(commitProjectForSave(ZephonApp::ArchiveCopy, path, archive, m_project.folderPath(), m_messages))
        << m_messages.texts.join(u'\n').toStdString();
    ASSERT_TRUE(archive.save(path, nullptr)) << archive.errorText().toStdString();
    Archive::closeDatabase(archiveId);
    EXPECT_EQ(Archive::getObject<ProjectProperties>(0, m_db)->resourceMask(), ProjectProperties::kDefaultResourceMask)
        << "the open project keeps its own mask";

    // The archive reopens as one, with every resource kind and the resource.
    const QByteArray good = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    {
        TanselLanterixProject reopened(false);
        ASSERT_EQ(reopened.open(path, nullptr), WorkingFolder::kOpenSucceeded) << reopened.errorText().toStdString();
        EXPECT_EQ(reopened.header().origin, TanselProjectHeader::kOriginArchiveCopy);
        EXPECT_EQ(reopened.uuid(), archive.uuid());
        const Archive::DatabaseId id = openProjectDatabase(reopened, false);
        EXPECT_EQ(Archive::getObject<ProjectProperties>(0, id)->resourceMask(), ProjectCommit::kAllResourceKinds);
        EXPECT_EQ(Archive::getObject<ProjectProperties>(0, id)->fileName(), QStringLiteral("show.archive.ql2"));
        EXPECT_TRUE(QFileInfo::exists(reopened.folderPath() + QStringLiteral("/resources/")
                                      + m_resource.toString(QUuid::WithBraces)));
        Archive::closeDatabase(id);
    }

    // A damaged copy is refused (the frame then reports that the project
    // could not be opened); the good file is untouched and still opens.
    struct Damage
    {
        const char *name;
        qsizetype keep;
        bool archiveFault;
    };
    const Damage damages[] = {
        {"cut inside the header", 10, false},
        {"header only", 29, true},
        {"cut inside the container", good.size() / 2, true},
    };
    for (const Damage &damage : damages) {
        SCOPED_TRACE(damage.name);
        const QString damaged = m_files.filePath(QStringLiteral("damaged.ql2"));
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(good.left(damage.keep));
        file.close();
        TanselLanterixProject broken(false);
        EXPECT_NE(broken.open(damaged, nullptr), WorkingFolder::kOpenSucceeded);
        if (damage.archiveFault) {
            EXPECT_NE(broken.archiveError(), 0) << "the reader's error is kept for the report";
        }
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), good);
    TanselLanterixProject again(false);
    EXPECT_EQ(again.open(path, nullptr), WorkingFolder::kOpenSucceeded) << again.errorText().toStdString();
}

TEST_F(DatabaseHooks, ArchiveDatabaseFailureIsReported)
{
    // The target already holds a database folder with content: nothing is
    // written over it and no database is left behind.
    QTemporaryDir target;
    QDir().mkpath(target.filePath(QStringLiteral("archive.qeva")));
    QFile stray(target.filePath(QStringLiteral("archive.qeva/misc.qeva")));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write("keep me");
    stray.close();

    EXPECT_EQ(TanselAppHooks::createArchiveDatabase(target.path(), QUuid::createUuid(), m_messages, m_db),
              Archive::kNoDatabase);
    ASSERT_EQ(m_messages.texts.size(), 1);
    EXPECT_FALSE(m_messages.texts.first().isEmpty());
    QFile kept(target.filePath(QStringLiteral("archive.qeva/misc.qeva")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
}
