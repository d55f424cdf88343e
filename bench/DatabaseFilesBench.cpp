// Database storage figures, on a database of 60,000 fixture-sized objects
// (a name, a few numbers, a UUID and a small byte array each):
//  - a full save of the folder layout, and the same folder packed with
//    `tar -czf` for comparison (the ratio is printed at the end);
//  - reopening the folder into a fresh database;
//  - an incremental save after one edit, with the array in one file and in
//    segments of 1000 ids (what an autosave costs after a small edit).

#include "bench/BenchFixture.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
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

Archive::DatabaseId makeDatabase(quint32 segmentSize)
{
    const std::array<Archive::ArrayInfo, 1> table{
        {{kBenchArray, Archive::ArrayInfo::kBinaryForm | segmentSize, QStringLiteral("fixture"), kBenchObjects}}};
    return Archive::createDatabase(Archive::FormatInfo(), table);
}

// A saved database of kBenchObjects objects in its own temporary folder.
struct SavedDatabase
{
    explicit SavedDatabase(quint32 segmentSize) : id(makeDatabase(segmentSize))
    {
        Archive::OpenParams params;
        params.path = folder();
        params.version = Archive::kCurrentFormatVersion;
        params.mustExist = false;
        Archive::openDatabase(params, id);
        Archive::Transaction transaction(id);
        for (quint32 i = 0; i < kBenchObjects; ++i) {
            Archive::ObjectId objectId = i;
            Archive::createObject(kBenchArray, objectId, Archive::ObjectPtr<BenchFixture>::make(i), id);
        }
        transaction.commit();
        Archive::saveDatabase(id, 0);
    }
    ~SavedDatabase() { Archive::closeDatabase(id); }
    QString folder() const { return dir.filePath(QStringLiteral("archive.qeva")); }

    QTemporaryDir dir;
    Archive::DatabaseId id;
};

// Mean seconds per iteration of the two figures compared at the end.
double s_saveSeconds = 0;
double s_tarSeconds = 0;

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

void BM_SaveFull(benchmark::State &state)
{
    const SavedDatabase saved(0);
    s_saveSeconds = timed(state, [&] { Archive::saveDatabase(saved.id, Archive::kSaveFull); });
    state.SetItemsProcessed(state.iterations() * kBenchObjects);
}
BENCHMARK(BM_SaveFull)->Unit(benchmark::kMillisecond);

void BM_TarGzOfTheSameFolder(benchmark::State &state)
{
    const SavedDatabase saved(0);
    const QString archive = saved.dir.filePath(QStringLiteral("copy.tar.gz"));
    const QByteArray command = QStringLiteral("tar -czf '%1' -C '%2' .").arg(archive, saved.folder()).toLocal8Bit();
    s_tarSeconds = timed(state, [&] {
        if (std::system(command.constData()) != 0)
            state.SkipWithError("tar failed");
    });
}
BENCHMARK(BM_TarGzOfTheSameFolder)->Unit(benchmark::kMillisecond);

void BM_Reopen(benchmark::State &state)
{
    const SavedDatabase saved(0);
    for (auto _ : state) {
        const Archive::DatabaseId db = makeDatabase(0);
        Archive::OpenParams params;
        params.path = saved.folder();
        params.version = Archive::kCurrentFormatVersion;
        Archive::openDatabase(params, db);
        state.PauseTiming();
        Archive::closeDatabase(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBenchObjects);
}
BENCHMARK(BM_Reopen)->Unit(benchmark::kMillisecond);

// Argument: the array's segment size (0: one file).
void BM_IncrementalSaveAfterOneEdit(benchmark::State &state)
{
    const SavedDatabase saved(quint32(state.range(0)));
    quint32 next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Archive::Transaction transaction(saved.id);
            Archive::editObject<BenchFixture>(next, saved.id)->setMode(qint32(next));
            transaction.commit();
        }
        next = (next + 7919) % kBenchObjects;
        state.ResumeTiming();
        Archive::saveDatabase(saved.id, 0);
    }
}
BENCHMARK(BM_IncrementalSaveAfterOneEdit)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (s_saveSeconds > 0 && s_tarSeconds > 0)
        std::printf("full save %.1f ms, tar -czf %.1f ms: save / tar = %.2f\n", s_saveSeconds * 1000,
                    s_tarSeconds * 1000, s_saveSeconds / s_tarSeconds);
    return 0;
}
