// Object database figures:
//  - the latency of one property edit, committed and delivered to three
//    array transponders, in an array of 60,000 objects (p50 and p99; the aim
//    is a p99 under 1 ms);
//  - 10,000 creations in one transaction, including the commit.

#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/ArrayTransponder.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/Transaction.h"

#include <QtCore/QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr Archive::ArrayId kBenchArray = 1;
constexpr quint32 kObjects = 60000;
constexpr quint32 kCreations = 10000;

class BenchFixture : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = kBenchArray;

    explicit BenchFixture(QString name = {}, qint32 intensity = 0) : m_name(std::move(name)), m_intensity(intensity) {}
    int typeId() const override { return 60100; }
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<BenchFixture>(*this); }
    void setIntensity(qint32 intensity) { m_intensity = intensity; }
    qint32 intensity() const { return m_intensity; }

private:
    QString m_name;
    qint32 m_intensity;
};

Archive::DatabaseId makeDatabase()
{
    const std::array<Archive::ArrayInfo, 1> table{
        {{kBenchArray, Archive::ArrayInfo::kBinaryForm, QStringLiteral("fixtures"), 0}}};
    return Archive::createDatabase(Archive::FormatInfo(), table);
}

void fill(Archive::DatabaseId db, quint32 count)
{
    Archive::Transaction transaction(db);
    for (quint32 i = 0; i < count; ++i) {
        Archive::ObjectId id = Archive::kAnyObject;
        Archive::createObject(kBenchArray, id,
                              Archive::ObjectPtr<BenchFixture>::make(QStringLiteral("Fixture %1").arg(i)), db);
    }
    transaction.commit();
}

double percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    const size_t index = std::min(samples.size() - 1, size_t(fraction * double(samples.size())));
    std::nth_element(samples.begin(), samples.begin() + std::ptrdiff_t(index), samples.end());
    return samples[index];
}

void BM_EditCommitDeliver(benchmark::State &state)
{
    const Archive::DatabaseId db = makeDatabase();
    fill(db, kObjects);
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> transponders;
    qint64 seen = 0;
    for (int i = 0; i < 3; ++i) {
        transponders.push_back(std::make_unique<Archive::ArrayTransponder>(kBenchArray, db));
        transponders.back()->setCallback([&seen](const Archive::ArrayChangeSignal &signal) {
            for (const Archive::ArrayObjectChange &change : signal.changes())
                seen += Archive::ConstObjectPtr<BenchFixture>(change.newObject)->intensity();
        });
    }

    std::vector<double> latenciesUs;
    latenciesUs.reserve(200000);
    quint32 next = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Archive::Transaction transaction(db);
        Archive::editObject<BenchFixture>(next, db)->setIntensity(qint32(next % 256));
        transaction.commit();
        const auto end = std::chrono::steady_clock::now();
        latenciesUs.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        next = (next + 7919) % kObjects; // spread over the whole array
    }
    benchmark::DoNotOptimize(seen);

    const double p50 = percentile(latenciesUs, 0.50);
    const double p99 = percentile(latenciesUs, 0.99);
    state.counters["p50_us"] = p50;
    state.counters["p99_us"] = p99;

    transponders.clear();
    Archive::closeDatabase(db);
}
BENCHMARK(BM_EditCommitDeliver)->Unit(benchmark::kMicrosecond);

void BM_CreateInOneTransaction(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const Archive::DatabaseId db = makeDatabase();
        state.ResumeTiming();

        fill(db, kCreations);

        state.PauseTiming();
        Archive::closeDatabase(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCreations);
}
BENCHMARK(BM_CreateInOneTransaction)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
