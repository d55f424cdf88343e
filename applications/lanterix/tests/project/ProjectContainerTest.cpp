// The project container: a whole-project file is the header and a gzip tar
// of the working folder's content; a controller's file carries its own cue
// lists, frame files and manifest; failures are reported, never skipped.

#include "applications/lanterix/project/ProjectContainer.h"

#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/project/ProjectDefaults.h"
#include "applications/lanterix/project/TanselEditorProject.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/programming/Cuelist.h"
#include "components/lx_engine/programming/FrameArray.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/OpenParams.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/io/FileArchive.h"
#include "zephon_core/util/ProgressHandler.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMutex>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>

#include <atomic>
#include <memory>

namespace {

// The design program's project object as far as the container goes: its
// contents are the whole-project container.
class ContainerProject final : public TanselEditorProject
{
public:
    ContainerProject() : TanselEditorProject(1, 0, false) {}

    QString lastError;

protected:
    bool writeContents(QIODevice *device, quint64 *counter, ProgressHandler *progress) override
    {
        ProjectContainerSources sources{folderPath(), databaseId(), nullptr};
        return saveProjectContainer(device, sources, ControllerSaveSelection::wholeProject(0), counter, progress,
                                    &lastError);
    }
};

// Runs `command` through the shell with `input` on its standard input; its
// standard output, or a test failure.
QByteArray runShell(const QString &command, const QByteArray &input = QByteArray())
{
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "cannot run " << command.toStdString();
        return {};
    }
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << command.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

QStringList listTar(const QByteArray &gzipTar)
{
    const QByteArray out = runShell(QStringLiteral("tar -tzf -"), gzipTar);
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray tarMember(const QByteArray &gzipTar, const QString &member)
{
    return runShell(QStringLiteral("tar -xzOf - '%1'").arg(member), gzipTar);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

class ProjectContainer : public ::testing::Test
{
protected:
    static constexpr int kController = 3;

    ProjectContainer()
        : m_db(Archive::createDatabase(
              makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
              projectSectionTable()))
    {
        EXPECT_TRUE(m_project.create(QUuid::createUuid(), QString(), nullptr));
        m_folder = m_project.folderPath();

        Archive::OpenParams params;
        params.path = m_folder + QStringLiteral("/archive.qeva");
        params.version = Archive::kCurrentFormatVersion;
        params.mustExist = false;
        Archive::openDatabase(params, m_db);
        m_project.setDatabaseId(m_db);

        m_frameUuid = QUuid::createUuid();
        Archive::Transaction transaction(m_db);
        ensureProjectDefaults(m_db);
        auto controller = Archive::ObjectPtr<Controller>::make();
        controller->setType(2);
        Archive::ObjectId id = kController;
        Archive::createObject(Controller::kArrayId, id, controller, m_db);
        for (Archive::ObjectId number : {0u, 1u}) {
            Archive::ObjectId cue = number;
            Archive::createObject(Cuelist::kArrayId, cue, Archive::ObjectPtr<Cuelist>::make(), m_db);
        }
        Archive::ObjectId controllerCue = 5;
        Archive::createObject(100 + kController, controllerCue, Archive::ObjectPtr<Cuelist>::make(), m_db);
        auto frames = Archive::ObjectPtr<FrameArray>::make();
        frames->setUuid(QUuid::createUuid());
        frames->setControllerUuid(kController, m_frameUuid);
        Archive::ObjectId frameId = 0;
        Archive::createObject(FrameArray::kArrayId, frameId, frames, m_db);
        transaction.commit();
        Archive::saveDatabase(m_db, Archive::kSaveFull);

        writeFile(frameFile(), QByteArray("controller frames"));
        writeFile(m_folder + QStringLiteral("/custom_theme/theme.css"), QByteArray("body{}"));
    }
    ~ProjectContainer() override { Archive::closeDatabase(m_db); }

    QString frameFile() const
    {
        return m_folder + QStringLiteral("/framearrays/") + m_frameUuid.toString(QUuid::WithBraces) +
               QStringLiteral(".ffa");
    }

    ControllerSaveSelection controllerSelection() const
    {
        ControllerSaveSelection selection;
        selection.controller = kController;
        selection.secondNumber = 7;
        return selection;
    }

    bool saveTo(QByteArray &bytes, const ControllerSaveSelection &selection, ProgressHandler *progress = nullptr,
                QString *error = nullptr)
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ProjectContainerSources sources{m_folder, m_db, &m_lock};
        quint64 size = 0;
        return saveProjectContainer(&buffer, sources, selection, &size, progress, error);
    }

    Archive::DatabaseId m_db;
    ContainerProject m_project;
    QString m_folder;
    QUuid m_frameUuid;
    QRecursiveMutex m_lock;
};

TEST_F(ProjectContainer, WholeProjectFileIsHeaderAndGzipTar)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.ql2"));
    ASSERT_TRUE(m_project.save(path, nullptr))
        << m_project.errorText().toStdString() << m_project.lastError.toStdString();
    const QByteArray file = readFile(path);
    ASSERT_GT(file.size(), 29);
    EXPECT_EQ(file.left(4), QByteArray("Qeva"));

    // The outside tar reads everything after the 29-byte header.
    const QString listing = QString::fromUtf8(runShell(QStringLiteral("tail -c +30 '%1' | tar -tzf -").arg(path)));
    const QStringList members = listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(members.contains(QStringLiteral("archive.qeva/"))) << listing.toStdString();
    EXPECT_TRUE(members.contains(QStringLiteral("archive.qeva/.tansel_project")));
    const QStringList arrayFiles =
        QDir(m_folder + QStringLiteral("/archive.qeva")).entryList({QStringLiteral("*.qeva")}, QDir::Files);
    ASSERT_FALSE(arrayFiles.isEmpty());
    for (const QString &name : arrayFiles)
        EXPECT_TRUE(members.contains(QStringLiteral("archive.qeva/") + name)) << name.toStdString();
    EXPECT_TRUE(members.contains(QStringLiteral("custom_theme/theme.css")));
    for (const QString &member : members) {
        EXPECT_FALSE(member.startsWith(QStringLiteral("framearrays"))) << member.toStdString();
        EXPECT_NE(member, QStringLiteral(".migration"));
    }
}

TEST_F(ProjectContainer, ControllerFileHoldsItsCuelistsFramesAndManifest)
{
    // The project's own cue-list file, when there is one, stays out.
    writeFile(m_folder + QStringLiteral("/archive.qeva/cuelist.qeva"), QByteArray("project cue lists"));
    QByteArray bytes;
    QString error;
    ASSERT_TRUE(saveTo(bytes, controllerSelection(), nullptr, &error)) << error.toStdString();
    const QStringList members = listTar(bytes);

    EXPECT_EQ(members.count(QStringLiteral("archive.qeva/cuelist.qeva")), 1) << members.join(u' ').toStdString();
    EXPECT_TRUE(members.contains(QStringLiteral("archive.qeva/.tansel_project")));
    EXPECT_EQ(tarMember(bytes, QStringLiteral(".migration")), QByteArray::fromHex("59756c6400010000000300000007"));

    // The cue-list member is the controller's array, exported whole.
    QTemporaryDir exportDir;
    ASSERT_TRUE(Archive::exportArray(100 + kController, exportDir.path(), m_db));
    EXPECT_EQ(tarMember(bytes, QStringLiteral("archive.qeva/cuelist.qeva")),
              readFile(exportDir.filePath(QStringLiteral("cuelist3.qeva"))));
    EXPECT_FALSE(QFile::exists(m_folder + QStringLiteral("/cuelist3.qeva"))) << "the exported copy is removed";

    const QString frameMember =
        QStringLiteral("framearrays/") + m_frameUuid.toString(QUuid::WithBraces) + QStringLiteral(".fa");
    EXPECT_EQ(tarMember(bytes, frameMember), QByteArray("controller frames"));
}

TEST_F(ProjectContainer, FramesAlreadyOnTheControllerAreEmptyEntries)
{
    ControllerSaveSelection selection = controllerSelection();
    selection.alreadyPresent.insert(m_frameUuid);
    QByteArray bytes;
    ASSERT_TRUE(saveTo(bytes, selection));
    const QString frameMember =
        QStringLiteral("framearrays/") + m_frameUuid.toString(QUuid::WithBraces) + QStringLiteral(".fa");
    ASSERT_TRUE(listTar(bytes).contains(frameMember));
    EXPECT_TRUE(tarMember(bytes, frameMember).isEmpty());
}

TEST_F(ProjectContainer, ControllerOfAnotherTypeGetsNoFramesButAManifest)
{
    {
        Archive::Transaction transaction(m_db);
        Archive::editObject<Controller>(kController, m_db)->setType(4);
        transaction.commit();
    }
    QByteArray bytes;
    ASSERT_TRUE(saveTo(bytes, controllerSelection()));
    const QStringList members = listTar(bytes);
    EXPECT_TRUE(members.contains(QStringLiteral(".migration")));
    for (const QString &member : members)
        EXPECT_FALSE(member.startsWith(QStringLiteral("framearrays"))) << member.toStdString();
}

TEST_F(ProjectContainer, FailuresAreReportedNotSkipped)
{
    // A controller without a cue-list array of its own.
    ControllerSaveSelection selection = controllerSelection();
    selection.controller = 60;
    QByteArray bytes;
    QString error;
    EXPECT_FALSE(saveTo(bytes, selection, nullptr, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Could not export the cue lists of controller 60")))
        << error.toStdString();

    // A frame file that is not there.
    QFile::remove(frameFile());
    error.clear();
    EXPECT_FALSE(saveTo(bytes, controllerSelection(), nullptr, &error));
    EXPECT_TRUE(error.contains(m_frameUuid.toString(QUuid::WithBraces) + QStringLiteral(".fa"))) << error.toStdString();
}

// A device that takes the first bytes and then fails every write.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(qint64 limit) : m_limit(limit) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override
    {
        if (m_written + length > m_limit)
            return -1;
        m_written += length;
        return length;
    }

private:
    qint64 m_limit;
    qint64 m_written = 0;
};

TEST_F(ProjectContainer, MemberThatCannotBeWrittenFailsTheSaveAndIsNamed)
{
    // Incompressible data, so the writer reaches the device while it adds
    // the database folder.
    QByteArray noise(4 << 20, Qt::Uninitialized);
    QRandomGenerator generator(7);
    generator.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    writeFile(m_folder + QStringLiteral("/archive.qeva/zz_noise.bin"), noise);

    FailingDevice device(1024);
    QString error;
    ProjectContainerSources sources{m_folder, m_db, nullptr};
    EXPECT_FALSE(
        saveProjectContainer(&device, sources, ControllerSaveSelection::wholeProject(0), nullptr, nullptr, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Could not add \"archive.qeva\""))) << error.toStdString();
}

TEST_F(ProjectContainer, CancelStopsTheSave)
{
    ProgressHandler progress([](quint64, quint64, void *) {});
    progress.setCancelFlag(std::make_shared<std::atomic<bool>>(true));
    QByteArray bytes;
    QString error;
    EXPECT_FALSE(saveTo(bytes, controllerSelection(), &progress, &error));
    EXPECT_EQ(error, QStringLiteral("Saving cancelled"));
    EXPECT_TRUE(progress.ranges.empty());
}

TEST(ControllerManifest, FourteenBigEndianBytes)
{
    ControllerSaveSelection selection;
    selection.controller = 3;
    selection.secondNumber = 7;
    EXPECT_EQ(controllerManifest(selection), QByteArray::fromHex("59756c6400010000000300000007"));
}

TEST(RemoveCachedFolders, RemovesListedFoldersOnly)
{
    QTemporaryDir dir;
    for (const char *name : {"archive.qeva/a", "gobos/b", "resources/c", "framearrays/d"})
        writeFile(dir.filePath(QString::fromLatin1(name)), QByteArray("x"));
    QString error;
    EXPECT_EQ(removeCachedFolders(dir.path(),
                                  {QStringLiteral("archive.qeva"), QStringLiteral("io_modules"),
                                   QStringLiteral("web_interface"), QStringLiteral("custom_theme"),
                                   QStringLiteral("custom_certificate"), QStringLiteral("gobos")},
                                  error),
              0);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("framearrays"), QStringLiteral("resources")}));
}

} // namespace
