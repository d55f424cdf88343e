#include "zephon_core/app/TanselBaseProject.h"

#include "zephon_core/io/FileArchive.h"
#include "zephon_core/tests/io/IoTestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <utility>
#include <vector>

using IoTest::readFile;
using IoTest::treeOf;
using IoTest::writeFile;

namespace {

const QUuid kUuid(QStringLiteral("{0a1b2c3d-4e5f-4061-8273-8495a6b7c8d9}"));

using Members = std::vector<std::pair<QString, QByteArray>>;

// A project file: `header` followed by a gzip-tar container of `members`.
QByteArray projectFile(const QByteArray &header, const Members &members)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    buffer.write(header);
    FileArchive writer;
    EXPECT_TRUE(writer.open(FileArchive::kWrite, &buffer, FileArchive::kGzipTar));
    for (const auto &[name, bytes] : members)
        EXPECT_TRUE(writer.addData(bytes, name)) << name.toStdString();
    EXPECT_TRUE(writer.close());
    return buffer.data();
}

// A header of format version `version` (0 to 4) for kUuid, kind 1.
QByteArray headerOfVersion(quint16 version)
{
    QByteArray bytes = QByteArray("Qeva", 4) + char(0) + char(version) + kUuid.toRfc4122();
    const QByteArray fields("\x01" "\x00\x00\x00\x00" "\x01" "\x00", 7);
    static const int fieldBytes[] = {0, 1, 5, 6, 7};
    return bytes + fields.left(fieldBytes[version]);
}

// The framework project with a container writer (the folder's files without
// the lock) and counters for its change hooks.
class ContainerProject final : public TanselBaseProject
{
public:
    ContainerProject() : TanselBaseProject(1, 0, false) {}

    int uuidChanges = 0;
    int modifiedChanges = 0;
    bool lastModified = false;

protected:
    void uuidChanged(const QUuid &uuid) override
    {
        ++uuidChanges;
        TanselBaseProject::uuidChanged(uuid);
    }
    void modifiedChanged(bool modified) override
    {
        ++modifiedChanges;
        lastModified = modified;
    }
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

} // namespace

TEST(TanselBaseProject, ChangeHooksRunOnlyForNewValues)
{
    ContainerProject project;
    EXPECT_EQ(project.header().projectKind, 1);
    EXPECT_EQ(project.databaseId(), -1);
    EXPECT_EQ(project.savedByVersion(), 0);
    EXPECT_FALSE(project.isModified());

    project.setUuid(kUuid);
    project.setUuid(kUuid);
    EXPECT_EQ(project.uuidChanges, 1);
    EXPECT_EQ(project.header().uuid, kUuid) << "the next save writes the new UUID";

    // The project's UUID is the header's, also when a read replaced it.
    const QUuid read = QUuid::createUuid();
    project.header().uuid = read;
    EXPECT_EQ(project.uuid(), read);

    project.setModified(false);
    EXPECT_EQ(project.modifiedChanges, 0);
    project.setModified(true);
    project.setModified(true);
    EXPECT_EQ(project.modifiedChanges, 1);
    EXPECT_TRUE(project.lastModified);
    EXPECT_TRUE(project.isModified());
}

TEST(TanselBaseProject, WorkingFoldersLiveUnderTheLocalDataFolder)
{
    const ContainerProject project;
    EXPECT_EQ(project.baseFolder(),
              QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/projects/"));
}

TEST(TanselBaseProject, SaveWritesTheHeaderThatOpenReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.ql2"));
    TanselProjectHeader saved;
    {
        ContainerProject project;
        ASSERT_TRUE(project.create(kUuid, QString(), nullptr));
        project.setUuid(kUuid);
        project.header().origin = TanselProjectHeader::kOriginArchiveCopy;
        project.header().softwareVersion = 0x00051002;
        ASSERT_TRUE(writeFile(project.folderPath() + QStringLiteral("/resources/a.png"), "png"));
        ASSERT_TRUE(project.save(path, nullptr)) << project.errorText().toStdString();
        saved = project.header();
    }

    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    ASSERT_TRUE(saved.write(&expected));
    EXPECT_EQ(readFile(path).left(TanselProjectHeader::kSize).toHex().toStdString(), expected.data().toHex().toStdString());

    ContainerProject opened;
    ASSERT_EQ(opened.open(path, nullptr), WorkingFolder::kOpenSucceeded) << opened.errorText().toStdString();
    saved.version = 4;
    EXPECT_TRUE(opened.header() == saved);
    EXPECT_EQ(opened.uuid(), kUuid);
    EXPECT_TRUE(QFileInfo(opened.folderPath()).fileName().startsWith(kUuid.toString(QUuid::WithBraces)));
    EXPECT_EQ(readFile(opened.folderPath() + QStringLiteral("/resources/a.png")), "png");
}

TEST(TanselBaseProject, ExpansionBringsLegacyDatabaseFilesToTheirNames)
{
    const struct
    {
        const char *name;
        quint16 version;
        Members database; // files in "archive.qeva"
        QStringList expected;
    } cases[] = {
        {"palettes of any version", 4, {{"palette.qeva", "p"}, {"scene.qeva", "s"}},
         {"scene.qeva=s", "static_scene.qeva=p"}},
        {"scenes before version 3", 2, {{"scene.qeva", "s"}}, {"static_scene.qeva=s"}},
        {"scenes from version 3 are the new scenes", 3, {{"scene.qeva", "s"}}, {"scene.qeva=s"}},
        {"no rename over a file in place", 4, {{"palette.qeva", "p"}, {"static_scene.qeva", "n"}},
         {"palette.qeva=p", "static_scene.qeva=n"}},
        {"the palette wins over the old scenes", 0, {{"palette.qeva", "p"}, {"scene.qeva", "s"}},
         {"scene.qeva=s", "static_scene.qeva=p"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.ql2"));
        Members members;
        for (const auto &[name, bytes] : c.database)
            members.emplace_back(QStringLiteral("archive.qeva/") + name, bytes);
        ASSERT_TRUE(writeFile(path, projectFile(headerOfVersion(c.version), members)));

        ContainerProject project;
        ASSERT_EQ(project.open(path, nullptr), WorkingFolder::kOpenSucceeded) << project.errorText().toStdString();
        const QString database = project.folderPath() + QStringLiteral("/archive.qeva/");
        QStringList found;
        for (const QString &name : QDir(database).entryList(QDir::Files))
            found << name + QLatin1Char('=') + QString::fromLatin1(readFile(database + name));
        EXPECT_EQ(found, c.expected);
    }
}
