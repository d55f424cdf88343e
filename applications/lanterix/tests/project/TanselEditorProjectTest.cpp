#include "applications/lanterix/project/TanselEditorProject.h"

#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/io/FileArchive.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

namespace {

using InitialisationData = TanselEditorProject::InitialisationData;

// The editor project with its folder-age answer opened up and a container
// writer (the folder's files without the lock).
class EditorProject final : public TanselEditorProject
{
public:
    EditorProject() : TanselEditorProject(1, 0, false) {}

    using TanselEditorProject::folderLastUsed;

protected:
    bool writeContents(QIODevice *device, quint64 *, ProgressHandler *) override
    {
        FileArchive writer;
        if (!writer.open(FileArchive::kWrite, device, FileArchive::kGzipTar))
            return false;
        const QDir folder(folderPath());
        for (const QString &name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (name != QLatin1String(kLockFileName) && !writer.add(folder.filePath(name), name))
                return false;
        }
        return writer.close();
    }
};

// A project database without autosave, closed when the test ends.
class ProjectDatabase
{
public:
    ProjectDatabase()
        : m_id(Archive::createDatabase(
              makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
              projectSectionTable()))
    {
    }
    ~ProjectDatabase() { Archive::closeDatabase(m_id); }
    ProjectDatabase(const ProjectDatabase &) = delete;
    ProjectDatabase &operator=(const ProjectDatabase &) = delete;

    Archive::DatabaseId id() const { return m_id; }

private:
    Archive::DatabaseId m_id;
};

QString databaseFolder(const WorkingFolder &project)
{
    return project.folderPath() + QStringLiteral("/archive.qeva");
}

} // namespace

TEST(TanselEditorProject, HandsInitialisationDataOverOnce)
{
    EditorProject project;
    EXPECT_EQ(project.takeInitialisationData(), nullptr) << "nothing set yet";
    EXPECT_EQ(project.takeInitialisationData(), nullptr);

    auto first = std::make_unique<InitialisationData>();
    auto second = std::make_unique<InitialisationData>();
    InitialisationData *const secondAddress = second.get();
    project.setInitialisationData(std::move(first));
    project.setInitialisationData(std::move(second)); // the first is destroyed here
    const std::unique_ptr<InitialisationData> taken = project.takeInitialisationData();
    EXPECT_EQ(taken.get(), secondAddress) << "only the second set is kept";
    EXPECT_EQ(project.takeInitialisationData(), nullptr) << "a take leaves the project empty";

    project.setInitialisationData(std::make_unique<InitialisationData>());
    project.setInitialisationData(nullptr);
    EXPECT_EQ(project.takeInitialisationData(), nullptr);
}

TEST(TanselEditorProject, LendsOneLegacyHolderToEachOpen)
{
    EXPECT_STREQ(QMetaType::fromType<std::shared_ptr<LegacyStreamedData>>().name(),
                 "std::shared_ptr<LegacyStreamedData>");

    EditorProject project;
    Archive::OpenParams params;
    project.prepareOpen(params, true);
    EXPECT_EQ(project.legacyData(), nullptr) << "a new project has nothing older to load";
    EXPECT_FALSE(params.contextValue.isValid());

    project.prepareOpen(params, false);
    const std::weak_ptr<LegacyStreamedData> first = project.legacyData();
    ASSERT_FALSE(first.expired());
    project.prepareOpen(params, false);
    EXPECT_TRUE(first.expired()) << "the second open replaces the first holder everywhere";
    ASSERT_NE(project.legacyData(), nullptr);
    EXPECT_EQ(params.contextValue.value<std::shared_ptr<LegacyStreamedData>>(), project.legacyData());

    project.releaseLegacyData();
    EXPECT_EQ(project.legacyData(), nullptr);
    EXPECT_NE(params.contextValue.value<std::shared_ptr<LegacyStreamedData>>(), nullptr)
        << "the loaders' share lives on until the open is done";
}

TEST(TanselEditorProject, KeepsItsDatabaseInsideTheWorkingFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.ql2"));
    QUuid databaseUuid;
    QDateTime savedAt;
    {
        EditorProject project;
        ASSERT_TRUE(project.create(QUuid::createUuid(), QString(), nullptr));
        EXPECT_TRUE(project.folderLastUsed(project.folderPath()).isNull()) << "no database saved yet";

        ProjectDatabase database;
        Archive::OpenParams params;
        params.path = databaseFolder(project);
        params.version = Archive::kCurrentFormatVersion;
        params.mustExist = false;
        project.prepareOpen(params, true);
        Archive::openDatabase(params, database.id());
        project.setDatabaseId(database.id());
        project.setUuid(Archive::databaseUuid(database.id()));
        Archive::saveDatabase(database.id(), Archive::kSaveFull);
        databaseUuid = Archive::databaseUuid(database.id());

        const QFileInfo headerFile(databaseFolder(project) + QStringLiteral("/.tansel_project"));
        ASSERT_TRUE(headerFile.exists());
        savedAt = project.folderLastUsed(project.folderPath());
        EXPECT_EQ(savedAt, headerFile.lastModified());
        EXPECT_EQ(savedAt.toSecsSinceEpoch(), Archive::databaseFileTime(database.id()));
        ASSERT_TRUE(project.save(path, nullptr)) << project.errorText().toStdString();
    }
    ASSERT_FALSE(databaseUuid.isNull());

    // Opened again, the project file names the database's UUID and its
    // folder holds the database, which loads with the project's holder.
    EditorProject project;
    ASSERT_EQ(project.open(path, nullptr), WorkingFolder::kOpenSucceeded) << project.errorText().toStdString();
    EXPECT_EQ(project.uuid(), databaseUuid);
    EXPECT_TRUE(QFileInfo(project.folderPath()).fileName().startsWith(databaseUuid.toString(QUuid::WithBraces)));
    EXPECT_FALSE(project.folderLastUsed(project.folderPath()).isNull());

    ProjectDatabase database;
    Archive::OpenParams params;
    params.path = databaseFolder(project);
    params.version = Archive::kCurrentFormatVersion;
    project.prepareOpen(params, false);
    Archive::openDatabase(params, database.id());
    EXPECT_EQ(Archive::databaseUuid(database.id()), databaseUuid);
    EXPECT_EQ(params.loadedVersion, Archive::kCurrentFormatVersion);
    EXPECT_EQ(params.contextValue.value<std::shared_ptr<LegacyStreamedData>>(), project.legacyData());
}
