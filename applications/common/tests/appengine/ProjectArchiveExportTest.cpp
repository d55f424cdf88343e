// The gobo and IO-module steps of the project file save write what the
// working folder holds under "gobos" and "io_modules".

#include "applications/common/appengine/GoboExport.h"
#include "applications/common/appengine/IoModuleLibrary.h"

#include "zephon_core/io/FileArchive.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class ProjectArchiveExport : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    QString workingFolder() const { return m_folder.filePath(QStringLiteral("work")); }

    // Runs `step` on a gzip tar writer and returns the entry names written.
    template <class Step>
    QStringList archiveOf(Step step, bool expectedResult)
    {
        const QString path = m_folder.filePath(QStringLiteral("out.tgz"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        FileArchive writer;
        EXPECT_TRUE(writer.open(FileArchive::kWrite, &file, FileArchive::kGzipTar));
        EXPECT_EQ(step(writer), expectedResult);
        EXPECT_EQ(writer.close(), expectedResult);
        file.close();
        QStringList names;
        EXPECT_TRUE(FileArchive::listEntries(path, names));
        return names;
    }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(ProjectArchiveExport, GobosAreThePngFilesDirectlyInTheGoboFolder)
{
    writeFile(workingFolder() + QStringLiteral("/gobos/star.png"), "png");
    writeFile(workingFolder() + QStringLiteral("/gobos/.hidden.png"), "png");
    writeFile(workingFolder() + QStringLiteral("/gobos/notes.txt"), "text");
    writeFile(workingFolder() + QStringLiteral("/gobos/upper.PNG"), "png");
    writeFile(workingFolder() + QStringLiteral("/gobos/nested/inner.png"), "png");

    const QStringList names =
        archiveOf([this](FileArchive &writer) { return exportGobosToArchive(writer, workingFolder()); }, true);
    EXPECT_EQ(names, (QStringList{QStringLiteral("gobos/.hidden.png"), QStringLiteral("gobos/star.png")}));
}

TEST_F(ProjectArchiveExport, NoGoboFolderWritesNothing)
{
    const QStringList names =
        archiveOf([this](FileArchive &writer) { return exportGobosToArchive(writer, workingFolder()); }, true);
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(ProjectArchiveExport, ModulePackagesAreWrittenWholeUnderIoModules)
{
    const QString modules = workingFolder() + QStringLiteral("/io_modules");
    writeFile(modules + QStringLiteral("/{b-uuid}/module.lua"), "return {}");
    writeFile(modules + QStringLiteral("/{a-uuid}/package.json"), "{}");
    writeFile(modules + QStringLiteral("/{a-uuid}/lib/util.lua"), "");
    writeFile(modules + QStringLiteral("/stray.txt"), "not a package");

    IoModuleLibrary library;
    library.setProjectModulesFolder(modules);
    QStringList names = archiveOf([&library](FileArchive &writer) { return library.exportToArchive(writer); }, true);
    names.sort();
    EXPECT_EQ(names, (QStringList{
                         QStringLiteral("io_modules/{a-uuid}/"),
                         QStringLiteral("io_modules/{a-uuid}/lib/"),
                         QStringLiteral("io_modules/{a-uuid}/lib/util.lua"),
                         QStringLiteral("io_modules/{a-uuid}/package.json"),
                         QStringLiteral("io_modules/{b-uuid}/"),
                         QStringLiteral("io_modules/{b-uuid}/module.lua"),
                     }));
}

TEST_F(ProjectArchiveExport, NoModulesFolderIsNothingToWrite)
{
    IoModuleLibrary library;
    library.setProjectModulesFolder(workingFolder() + QStringLiteral("/io_modules"));
    const QStringList names =
        archiveOf([&library](FileArchive &writer) { return library.exportToArchive(writer); }, true);
    EXPECT_TRUE(names.isEmpty());
}
