// Project file figures through the document frame, on a project of 60,000
// fixture-sized objects (a name, a few numbers, a UUID and a small byte
// array each):
//  - opening the project file (expanding the container, loading the
//    database, the load transaction and initialisation);
//  - saving it after one edit (the incremental database save and packing the
//    working folder into the file);
//  - saving it as a new project (the database written whole into a new
//    working folder, then packed).
// Each runs once; the figures and the file size are printed at the end.
//
// The frame needs an application object: a minimal one is made here, with a
// project class whose file is its working folder as a gzip tar.

#include "bench/BenchFixture.h"
#include "zephon_core/app/ArchiveProject.h"
#include "zephon_core/app/ZephonApp.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/archive/TypeRegistry.h"
#include "zephon_core/io/FileArchive.h"
#include "zephon_core/util/RememberedFileDialogs.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const std::array<Archive::ArrayInfo, 2> &sectionTable()
{
    using Archive::ArrayInfo;
    static const std::array<ArrayInfo, 2> table{{
        {kBenchArray, ArrayInfo::kBinaryForm, QStringLiteral("fixture"), kBenchObjects},
        {Archive::kNoArray, 0, QString(), 0},
    }};
    return table;
}

QString databasePath(const QString &workingFolderPath)
{
    return workingFolderPath + QStringLiteral("/archive.qeva");
}

// The working folder packed as a gzip tar, without a header.
class BenchProject : public ArchiveProject
{
public:
    BenchProject(bool keepFolder, const QString &baseFolder)
        : ArchiveProject(keepFolder, kProjectMaxFolders), m_baseFolder(baseFolder)
    {
    }
    QString baseFolder() const override { return m_baseFolder; }

protected:
    bool writeContents(QIODevice *device, quint64 *, ProgressHandler *) override
    {
        FileArchive writer;
        if (!writer.open(FileArchive::kWrite, device, FileArchive::kGzipTar))
            return false;
        const QFileInfoList entries =
            QDir(folderPath()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QFileInfo &entry : entries) {
            if (entry.fileName() == QLatin1String(kLockFileName))
                continue;
            const bool added = entry.isDir() ? writer.addFolder(entry.filePath(), QString())
                                             : writer.add(entry.filePath(), entry.fileName());
            if (!added)
                return false;
        }
        return writer.close();
    }

private:
    QString m_baseFolder;
};

class BenchApp : public ZephonApp
{
public:
    BenchApp(int &argc, char **argv) : ZephonApp(argc, argv) {}
    ~BenchApp() override
    {
        if (isProjectOpen())
            closeProjectNow(nullptr);
    }

    QString temporaryFolder() const { return m_temporary.path(); }

protected:
    QString projectFileExtension() const override { return QStringLiteral("qbp"); }
    std::unique_ptr<ArchiveProject> createProject(bool keepFolder) override
    {
        return std::make_unique<BenchProject>(keepFolder, m_temporary.filePath(QStringLiteral("projects")));
    }
    Archive::OpenParams databaseOpenParams(const QString &workingFolderPath, bool existing) override
    {
        Archive::OpenParams params;
        params.path = databasePath(workingFolderPath);
        params.version = Archive::kCurrentFormatVersion;
        params.mustExist = existing;
        return params;
    }
    Archive::DatabaseId createProjectDatabase() override
    {
        return Archive::createDatabase(Archive::FormatInfo(), sectionTable());
    }
    SoftwareVersion storedSoftwareVersion(const Archive::OpenParams &) override { return SoftwareVersion(1, 0, 0); }
    quint16 currentFormatVersion() const override { return Archive::kCurrentFormatVersion; }
    void moveDatabaseToFolder(const QString &workingFolderPath, const QUuid &uuid,
                              Archive::DatabaseId databaseId) override
    {
        Archive::saveDatabaseAs(databasePath(workingFolderPath), Archive::kCurrentFormatVersion,
                                Archive::StorageForm::Keep, Archive::StorageLayout::Keep, uuid, databaseId);
    }
    const std::vector<TransponderSubscription> &changeSubscriptions() const override { return m_subscriptions; }

private:
    QTemporaryDir m_temporary;
    std::vector<TransponderSubscription> m_subscriptions;
};

BenchApp *s_app = nullptr;
QString s_projectPath;
QString s_saveAnswer;
double s_openSeconds = 0;
double s_saveSeconds = 0;
double s_saveAsNewSeconds = 0;

template <class Body>
double timed(benchmark::State &state, Body body)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return state.iterations() ? total / double(state.iterations()) : 0;
}

// A saved project file of kBenchObjects objects, closed again.
bool makeProjectFile()
{
    s_projectPath = QDir(s_app->temporaryFolder()).filePath(QStringLiteral("show.qbp"));
    s_saveAnswer = s_projectPath;
    if (!s_app->newProject())
        return false;
    {
        Archive::Transaction transaction;
        for (quint32 i = 0; i < kBenchObjects; ++i) {
            Archive::ObjectId objectId = i;
            Archive::createObject(kBenchArray, objectId, Archive::ObjectPtr<BenchFixture>::make(i));
        }
        transaction.commit();
    }
    const bool saved = s_app->saveProject();
    s_app->setProjectModified(false);
    s_app->closeProject();
    return saved;
}

void BM_OpenProject(benchmark::State &state)
{
    s_openSeconds = timed(state, [&] {
        if (!s_app->openRecentProject(s_projectPath))
            state.SkipWithError("open failed");
        state.PauseTiming();
        s_app->setProjectModified(false);
        s_app->closeProject();
        state.ResumeTiming();
    });
    state.SetItemsProcessed(state.iterations() * kBenchObjects);
}
BENCHMARK(BM_OpenProject)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SaveProjectAfterOneEdit(benchmark::State &state)
{
    if (!s_app->openRecentProject(s_projectPath)) {
        state.SkipWithError("open failed");
        return;
    }
    s_saveSeconds = timed(state, [&] {
        state.PauseTiming();
        {
            Archive::Transaction transaction;
            Archive::editObject<BenchFixture>(kBenchObjects / 2)->setMode(99);
            transaction.commit();
        }
        s_app->setProjectModified(true);
        state.ResumeTiming();
        if (!s_app->saveProject())
            state.SkipWithError("save failed");
    });
}
BENCHMARK(BM_SaveProjectAfterOneEdit)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SaveProjectAsNew(benchmark::State &state)
{
    if (!s_app->isProjectOpen() && !s_app->openRecentProject(s_projectPath)) {
        state.SkipWithError("open failed");
        return;
    }
    s_saveAnswer = QDir(s_app->temporaryFolder()).filePath(QStringLiteral("copy.qbp"));
    s_saveAsNewSeconds = timed(state, [&] {
        s_app->saveProjectAsNew();
        if (s_app->projectPath() != s_saveAnswer)
            state.SkipWithError("save as new failed");
    });
    s_app->setProjectModified(false);
    s_app->closeProject();
}
BENCHMARK(BM_SaveProjectAsNew)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // No display is needed: the frame shows no window here.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    QCoreApplication::setOrganizationName(QStringLiteral("QuelbyBench"));
    QCoreApplication::setApplicationName(QStringLiteral("ProjectFrameBench"));
    BenchApp app(argc, argv);
    s_app = &app;

    FileDialogHooks hooks;
    hooks.saveDialog = [](QWidget *, const QString &, const QString &, const QString &, QString *) {
        return s_saveAnswer;
    };
    setFileDialogHooks(hooks);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!makeProjectFile()) {
        std::fprintf(stderr, "could not make the project file\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("project of %u objects, file %.1f MB: open %.1f ms, save after one edit %.1f ms, "
                "save as new %.1f ms\n",
                kBenchObjects, double(QFileInfo(s_projectPath).size()) / (1024.0 * 1024.0), s_openSeconds * 1000,
                s_saveSeconds * 1000, s_saveAsNewSeconds * 1000);
    setFileDialogHooks({});
    s_app = nullptr;
    return 0;
}
