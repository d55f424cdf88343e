// A click that selects every fixture of the patch list: the selection
// manager selects all 60,000 fixtures of a kind (and announces it to one
// listener), and the list sorts the 60,000 names with naturalCompare. The aim
// for the whole click (BM_SelectAllAndSort) is under 100 ms.

#include "zephon_core/util/BitVector.h"
#include "zephon_core/util/IdChangeSet.h"
#include "zephon_core/util/NaturalCompare.h"
#include "zephon_core/util/SelectionManager.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

constexpr int kNames = 60000;
constexpr quint32 kFixtureKind = 2;

// "Fixture 1" to "Fixture 60000" in a fixed random order.
QStringList shuffledFixtureNames()
{
    QStringList names;
    names.reserve(kNames);
    for (int i = 1; i <= kNames; ++i)
        names.append(QStringLiteral("Fixture %1").arg(i));
    std::shuffle(names.begin(), names.end(), std::mt19937(2016));
    return names;
}

// Names as a real project mixes them: several prefixes, case, zero-padded and
// multi-part numbers, shared spaces and non-ASCII letters.
QStringList mixedNames()
{
    const QStringList patterns{
        QStringLiteral("Spot %1"),          QStringLiteral("spot %1 L"),       QStringLiteral("Wash %1.%2"),
        QStringLiteral("Moving Head 0%1"),  QStringLiteral("LED Bar %1/%2"),   QStringLiteral("  Par %1"),
        QStringLiteral("Universe %2 Dimmer %1"), QStringLiteral("Lumi\u00e8re %1"), QStringLiteral("Strobe%1-%2"),
    };
    std::mt19937 random(1975);
    std::uniform_int_distribution<int> part(0, 999);
    QStringList names;
    names.reserve(kNames);
    for (int i = 0; i < kNames; ++i) {
        const QString &pattern = patterns[i % patterns.size()];
        QString name = pattern.arg(part(random));
        if (pattern.contains(QLatin1String("%2")))
            name = name.arg(part(random));
        names.append(name);
    }
    std::shuffle(names.begin(), names.end(), random);
    return names;
}

void sortNaturally(QStringList &names)
{
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return naturalCompare(a, b) < 0; });
}

// A manager with the fixture kind at its real capacity and one listener.
class SelectAllFixture
{
public:
    SelectAllFixture()
        : m_manager({{kFixtureKind, kNames}}, nullptr)
        , m_all(kNames)
    {
        m_all.set();
        QObject::connect(&m_manager, &SelectionManager::selectionChanged, &m_manager,
                         [this](const IdChangeSet &, const IdChangeSet &selected) {
                             m_announced += selected.bits(kFixtureKind).count();
                         });
    }

    void selectAll() { m_manager.select(kFixtureKind, m_all, SelectionManager::Clear | SelectionManager::Select); }
    void reset() { m_manager.select(kFixtureKind, 0, SelectionManager::Clear | SelectionManager::Select); }
    std::size_t announced() const { return m_announced; }

private:
    SelectionManager m_manager;
    BitVector m_all;
    std::size_t m_announced = 0;
};

void BM_SelectAll(benchmark::State &state)
{
    SelectAllFixture fixture;
    for (auto _ : state) {
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
        fixture.selectAll();
    }
    benchmark::DoNotOptimize(fixture.announced());
}

void sortBenchmark(benchmark::State &state, const QStringList &source)
{
    for (auto _ : state) {
        state.PauseTiming();
        QStringList names = source;
        names.detach();
        state.ResumeTiming();
        sortNaturally(names);
        benchmark::DoNotOptimize(names.constData());
    }
}

void BM_SortFixtureNames(benchmark::State &state)
{
    sortBenchmark(state, shuffledFixtureNames());
}

void BM_SortMixedNames(benchmark::State &state)
{
    sortBenchmark(state, mixedNames());
}

void BM_SelectAllAndSort(benchmark::State &state)
{
    SelectAllFixture fixture;
    const QStringList source = shuffledFixtureNames();
    for (auto _ : state) {
        state.PauseTiming();
        fixture.reset();
        QStringList names = source;
        names.detach();
        state.ResumeTiming();
        fixture.selectAll();
        sortNaturally(names);
        benchmark::DoNotOptimize(names.constData());
    }
    benchmark::DoNotOptimize(fixture.announced());
}

} // namespace

BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortFixtureNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortMixedNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAllAndSort)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
