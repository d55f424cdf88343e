// A design project end to end below the document frame: a new project gets
// its defaults, is saved through its working folder into a project file, and
// a second project object opens that file into an equal database.

#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/project/ProjectDefaults.h"
#include "applications/lanterix/project/TanselLanterixProject.h"

#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/OpenParams.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <map>

namespace {

// Creates (isNew) or opens the project database in `project`'s working folder.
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

// Object count per stored array of the project table (transient arrays are
// rebuilt when a project opens, never saved).
std::map<Archive::ArrayId, quint32> contentsOf(Archive::DatabaseId id)
{
    std::map<Archive::ArrayId, quint32> counts;
    for (const Archive::ArrayInfo &info : projectSectionTable()) {
        if (info.id != Archive::kNoArray && !Archive::ArrayInfo::isTransient(info.flags))
            counts[info.id] = Archive::objectCount(info.id, id);
    }
    return counts;
}

} // namespace

TEST(ProjectRoundTrip, SavedProjectReopensWithEqualContents)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("site.ql2"));

    std::map<Archive::ArrayId, quint32> saved;
    {
        TanselLanterixProject project(false);
        ASSERT_TRUE(project.create(QUuid::createUuid(), QString(), nullptr)) << project.errorText().toStdString();
        const Archive::DatabaseId id = openProjectDatabase(project, true);
        {
            Archive::Transaction transaction(id);
            ensureProjectDefaults(id);
            transaction.commit();
        }
        Archive::saveDatabase(id, Archive::kSaveFull);
        ASSERT_TRUE(project.save(path, nullptr)) << project.errorText().toStdString();
        saved = contentsOf(id);
        Archive::closeDatabase(id);
    }
    EXPECT_GT(saved.at(5), 0u) << "the built-in groups were saved";

    // The outside tool sees the container behind the 29-byte header.
    QProcess tar;
    tar.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("tail -c +30 \"$0\" | tar -tzf -"), path});
    ASSERT_TRUE(tar.waitForFinished(60000));
    const QString listing = QString::fromUtf8(tar.readAllStandardOutput());
    EXPECT_EQ(tar.exitCode(), 0) << tar.readAllStandardError().toStdString();
    EXPECT_TRUE(listing.contains(QStringLiteral("archive.qeva/.tansel_project")));
    EXPECT_TRUE(listing.contains(QStringLiteral("archive.qeva/group.qeva")));

    TanselLanterixProject reopened(false);
    ASSERT_EQ(reopened.open(path, nullptr), WorkingFolder::kOpenSucceeded) << reopened.errorText().toStdString();
    const Archive::DatabaseId id = openProjectDatabase(reopened, false);
    const std::map<Archive::ArrayId, quint32> loaded = contentsOf(id);
    for (const auto &[arrayId, count] : saved) {
        SCOPED_TRACE(Archive::arrayName(arrayId, id).toStdString());
        EXPECT_EQ(loaded.at(arrayId), count);
    }
    Archive::closeDatabase(id);
}
