// The commit before a project file is written: provenance, file name and
// resource mask, replication identities and the resource folders of Save As
// and Archive; failures reach the messages and fail the save; the
// certificate's private key stays readable by its owner only, on disk and in
// the file.

#include "applications/lanterix/project/ProjectCommit.h"

#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/project/ProjectDefaults.h"
#include "applications/lanterix/project/TanselLanterixProject.h"
#include "applications/lanterix/tests/project/TestFiles.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/ProjectProvenance.h"
#include "components/lx_engine/programming/ProjectReplication.h"
#include "zephon_core/app/MessageHandler.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/OpenParams.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <set>

namespace {

class CollectingMessages final : public MessageHandler
{
public:
    void message(const QString &text) override { texts.append(text); }
    QStringList texts;
};

QString shell(const QString &command)
{
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << command.toStdString() << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A design project with its defaults, a database in its working folder and
// saved once.
class ProjectCommitTest : public ::testing::Test
{
protected:
    ProjectCommitTest() : m_project(std::make_unique<TanselLanterixProject>(false)) { open(*m_project); }
    ~ProjectCommitTest() override
    {
        for (const Archive::DatabaseId id : m_databases) {
            if (Archive::databaseExists(id))
                Archive::closeDatabase(id);
        }
    }

    void open(TanselLanterixProject &project)
    {
        project.setUuid(QUuid::createUuid());
        ASSERT_TRUE(project.create(project.uuid(), QString(), nullptr)) << project.errorText().toStdString();
        const Archive::DatabaseId id = Archive::createDatabase(
            makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
            projectSectionTable());
        m_databases.push_back(id);
        Archive::OpenParams params;
        params.path = project.folderPath() + QStringLiteral("/archive.qeva");
        params.mustExist = false;
        project.prepareOpen(params, true);
        Archive::openDatabase(params, id);
        Archive::setDatabaseUuid(project.uuid(), id);
        project.setDatabaseId(id);
        Archive::Transaction transaction(id);
        ensureProjectDefaults(id);
        transaction.commit();
        Archive::saveDatabase(id, Archive::kSaveFull);
    }

    Archive::DatabaseId db() const { return m_project->databaseId(); }
    QString folder() const { return m_project->folderPath(); }

    Archive::ConstObjectPtr<ProjectProperties> properties() const
    {
        return Archive::getObject<ProjectProperties>(ProjectProperties::kObjectNumber, db());
    }
    qint32 provenanceNumber() const
    {
        return Archive::getObject<ProjectProvenance>(ProjectProvenance::kObjectNumber, db())->lastNumber();
    }

    std::unique_ptr<TanselLanterixProject> m_project;
    std::vector<Archive::DatabaseId> m_databases;
    QTemporaryDir m_files;
    CollectingMessages m_messages;
};

} // namespace

TEST_F(ProjectCommitTest, ModesRecordProvenanceFileNameAndMask)
{
    struct Case
    {
        const char *name;
        int mode;
        bool modified;
        bool newFile;
        const char *fileName; // null: empty path
        bool provenanceAdded;
        const char *expectedFileName;
        quint32 expectedMask;
    };
    const quint32 initialMask = ProjectProperties::kDefaultResourceMask;
    const Case cases[] = {
        {"provenance only, modified", 0, true, false, nullptr, true, "", initialMask},
        {"provenance only, unchanged", 0, false, false, nullptr, false, "", initialMask},
        {"save, unchanged project, new file", 1, false, true, "show.ql2", false, "show.ql2", initialMask},
        {"save, modified", 1, true, false, "other.ql2", true, "other.ql2", initialMask},
        {"archive widens the mask", 2, true, false, "show.archive.ql2", true, "show.archive.ql2", 0xffff},
        // A file name that is not a project file's still goes in as it stands.
        {"hostile name", 1, false, false, "../../x y.ql2", false, "x y.ql2", initialMask},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Archive::runTransaction(
            [&] {
                auto edited = Archive::editObject<ProjectProperties>(ProjectProperties::kObjectNumber, db());
                edited->setFileName(QString());
                edited->setResourceMask(initialMask);
            },
            {}, {}, db());
        const qint32 before = provenanceNumber();
        m_project->setModified(c.modified);
        const QString path = c.fileName ? m_files.filePath(QLatin1String(c.fileName)) : QString();

        ASSERT_TRUE(commitLanterixProject(*m_project, c.mode, path, c.newFile, m_messages))
            << m_messages.texts.join(u'\n').toStdString();

        EXPECT_EQ(provenanceNumber(), c.provenanceAdded ? before + 1 : before);
        if (c.modified || c.newFile) {
            EXPECT_EQ(m_project->provenanceCount(), provenanceNumber());
        }
        EXPECT_FALSE(m_project->isModified()) << "the mark is cleared after a commit";
        EXPECT_EQ(properties()->fileName(), QLatin1String(c.expectedFileName));
        EXPECT_EQ(properties()->resourceMask(), c.expectedMask);
        if (c.mode != 0) {
            EXPECT_EQ(m_project->resourceTypeFlags(), c.expectedMask);
        }
    }
    EXPECT_TRUE(m_messages.texts.isEmpty());
}

TEST_F(ProjectCommitTest, ProvenanceRecordNamesTheRunningBuildAndTheDatabaseIsSaved)
{
    m_project->setModified(true);
    ASSERT_TRUE(commitLanterixProject(*m_project, 0, QString(), false, m_messages));
    const auto provenance = Archive::getObject<ProjectProvenance>(ProjectProvenance::kObjectNumber, db());
    ASSERT_FALSE(provenance->records().empty());
    const ProvenanceRecord &record = provenance->records().rbegin()->second;
    EXPECT_EQ(record.formatVersion, Archive::kCurrentFormatVersion);
    EXPECT_FALSE(record.operatingSystem.isEmpty());
    EXPECT_FALSE(Archive::database(db()).isModified()) << "the commit saves the database";
}

TEST_F(ProjectCommitTest, UnchangedFieldsLeaveProjectPropertiesUntouched)
{
    // Already named "show.ql2" and already holding every kind: neither the
    // save nor the archive rule writes the object.
    Archive::runTransaction(
        [&] {
            auto edited = Archive::editObject<ProjectProperties>(ProjectProperties::kObjectNumber, db());
            edited->setFileName(QStringLiteral("show.ql2"));
            edited->setResourceMask(0xffff);
        },
        {}, {}, db());
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        const auto before = properties();
        ASSERT_TRUE(commitLanterixProject(*m_project, mode, m_files.filePath(QStringLiteral("show.ql2")), true,
                                          m_messages));
        EXPECT_EQ(properties().get(), before.get()) << "the committed object is the same one";
        EXPECT_EQ(m_project->resourceTypeFlags(), 0xffffu) << "the resource side still runs";
    }
}

TEST_F(ProjectCommitTest, DatabaseFailureIsReportedRolledBackAndKeepsTheMark)
{
    // Without project properties the save mode cannot finish; the provenance
    // record appended before that must not remain.
    Archive::runTransaction(
        [&] {
            auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::kObjectNumber, db());
            Archive::deleteObject(ProjectProperties::kArrayId, properties, db());
        },
        {}, {}, db());
    const qint32 before = provenanceNumber();
    m_project->setModified(true);

    EXPECT_FALSE(commitLanterixProject(*m_project, 1, m_files.filePath(QStringLiteral("a.ql2")), false, m_messages));
    ASSERT_EQ(m_messages.texts.size(), 1);
    EXPECT_FALSE(m_messages.texts.first().isEmpty());
    EXPECT_EQ(provenanceNumber(), before);
    EXPECT_TRUE(m_project->isModified()) << "the next attempt appends provenance again";
}

TEST_F(ProjectCommitTest, ReplicationsGetTheProjectUuidAndFreshDistinctIdentities)
{
    std::vector<QUuid> old;
    Archive::runTransaction(
        [&] {
            for (int i = 0; i < 2; ++i) {
                auto replication = Archive::ObjectPtr<ProjectReplication>::make();
                replication->setIdentity(QUuid::createUuid());
                old.push_back(replication->identity());
                Archive::ObjectId id = Archive::kNoObject;
                Archive::createObject(ProjectReplication::kArrayId, id, replication, db());
            }
        },
        {}, {}, db());
    ASSERT_EQ(Archive::objectCount(ProjectReplication::kArrayId, db()), 3u);
    const QUuid projectUuid = QUuid::createUuid();

    ASSERT_TRUE(renewReplicationIdentities(db(), projectUuid, m_messages));

    std::set<QUuid> identities;
    Archive::ArrayIterator<ProjectReplication> replications = Archive::arrayIterator(ProjectReplication::kArrayId, db());
    while (replications.next()) {
        if (replications->objectId() == 0) {
            EXPECT_EQ(replications->identity(), projectUuid);
        } else {
            EXPECT_FALSE(replications->identity().isNull());
            EXPECT_NE(replications->identity(), projectUuid);
            EXPECT_EQ(std::count(old.begin(), old.end(), replications->identity()), 0);
        }
        identities.insert(replications->identity());
    }
    EXPECT_EQ(identities.size(), 3u);
}

TEST_F(ProjectCommitTest, SaveAsCopiesEveryResourceFolderReplacingOldContents)
{
    writeFile(folder() + QStringLiteral("/resources/{a}.png"), "image");
    writeFile(folder() + QStringLiteral("/dmx_recordings/take.rec"), "dmx");
    writeFile(folder() + QStringLiteral("/custom_certificate/certificate.pem"), "KEY");
    writeFile(folder() + QStringLiteral("/notcopied/file"), "x");
    QTemporaryDir target;
    writeFile(target.filePath(QStringLiteral("resources/stale.png")), "stale");

    ASSERT_TRUE(copyResourceFolders(folder(), target.path(), m_messages)) << m_messages.texts.join(u'\n').toStdString();
    EXPECT_EQ(readFile(target.filePath(QStringLiteral("resources/{a}.png"))), QByteArray("image"));
    EXPECT_EQ(readFile(target.filePath(QStringLiteral("dmx_recordings/take.rec"))), QByteArray("dmx"));
    EXPECT_FALSE(QFile::exists(target.filePath(QStringLiteral("resources/stale.png"))));
    EXPECT_FALSE(QFile::exists(target.filePath(QStringLiteral("notcopied"))));
    EXPECT_EQ(QFileInfo(target.filePath(QStringLiteral("custom_certificate/certificate.pem"))).permissions()
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(ProjectCommitTest, SaveAsFailsWhenAFolderCannotBeCopied)
{
    writeFile(folder() + QStringLiteral("/resources/{a}.png"), "image");
    // A target that is a plain file can hold no folder.
    const QString blocked = m_files.filePath(QStringLiteral("blocked"));
    writeFile(blocked, "file");

    EXPECT_FALSE(copyResourceFolders(folder(), blocked, m_messages));
    ASSERT_EQ(m_messages.texts.size(), 1);
    EXPECT_TRUE(m_messages.texts.first().contains(QStringLiteral("resources"))) << m_messages.texts.first().toStdString();
}

TEST_F(ProjectCommitTest, SaveAsAndArchiveThroughTheCommitHook)
{
    writeFile(folder() + QStringLiteral("/gobos/g1.png"), "gobo");
    for (const ZephonApp::CommitType type : {ZephonApp::SaveAsNew, ZephonApp::ArchiveCopy}) {
        SCOPED_TRACE(int(type));
        TanselLanterixProject target(false);
        open(target);
        target.setModified(true);
        const QString path = m_files.filePath(type == ZephonApp::ArchiveCopy ? QStringLiteral("s.archive.ql2")
                                                                              : QStringLiteral("s.ql2"));
        ASSERT_TRUE(commitProjectForSave(type, path, target, folder(), m_messages))
            << m_messages.texts.join(u'\n').toStdString();
        EXPECT_EQ(readFile(target.folderPath() + QStringLiteral("/gobos/g1.png")), QByteArray("gobo"));
        EXPECT_EQ(target.header().origin, type == ZephonApp::ArchiveCopy ? TanselProjectHeader::kOriginArchiveCopy
                                                                         : TanselProjectHeader::kOriginProject);
        const auto replication = Archive::getObject<ProjectReplication>(0, target.databaseId());
        ASSERT_TRUE(replication);
        EXPECT_EQ(replication->identity(), target.uuid());
        EXPECT_EQ(Archive::getObject<ProjectProperties>(0, target.databaseId())->fileName(),
                  QFileInfo(path).fileName());
        Archive::closeDatabase(target.databaseId());
    }

    // A copy that fails stops the hook before the database is touched: the
    // target's working folder is replaced by a plain file, which can hold
    // no folder.
    writeFile(folder() + QStringLiteral("/resources/{a}.png"), "image");
    TanselLanterixProject target(false);
    open(target);
    const QUuid before = Archive::getObject<ProjectReplication>(0, target.databaseId())->identity();
    ASSERT_TRUE(QDir(target.folderPath()).removeRecursively());
    writeFile(target.folderPath(), "not a folder");
    m_messages.texts.clear();
    EXPECT_FALSE(commitProjectForSave(ZephonApp::SaveAsNew, m_files.filePath(QStringLiteral("t.ql2")), target,
                                      folder(), m_messages));
    EXPECT_EQ(m_messages.texts.size(), 1);
    EXPECT_EQ(Archive::getObject<ProjectReplication>(0, target.databaseId())->identity(), before);
    Archive::closeDatabase(target.databaseId());
    QFile::remove(target.folderPath());
}

TEST_F(ProjectCommitTest, CertificateKeyIsOwnerOnlyAndALinkIsNotFollowed)
{
    const QString key = folder() + QStringLiteral("/custom_certificate/certificate.pem");
    writeFile(key, "-----BEGIN PRIVATE KEY-----");
    ASSERT_TRUE(QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                               | QFileDevice::ReadOther));
    ASSERT_TRUE(commitLanterixProject(*m_project, 1, m_files.filePath(QStringLiteral("k.ql2")), false, m_messages));
    EXPECT_EQ(shell(QStringLiteral("stat -c %a '%1'").arg(key)).trimmed(), QStringLiteral("600"));

    const QString path = m_files.filePath(QStringLiteral("k.ql2"));

    // A link in the key's place is not followed to change another file.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("other"));
    writeFile(outside, "other");
    ASSERT_TRUE(QFile::setPermissions(outside, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    QFile::remove(key);
    ASSERT_TRUE(QFile::link(outside, key));
    EXPECT_FALSE(restrictCertificateKey(folder()));
    EXPECT_TRUE(QFileInfo(outside).permissions() & QFileDevice::ReadOther);
    EXPECT_FALSE(commitLanterixProject(*m_project, 1, path, false, m_messages));
    EXPECT_FALSE(m_messages.texts.isEmpty());
}
