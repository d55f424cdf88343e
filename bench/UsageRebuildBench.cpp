// Usage tracker figures on a project of 60,000 fixtures (each placed on a
// layout), 2,000 groups and 1,000 scenes:
//  - the whole rebuild of the where-used index (the aim is under 1 s);
//  - one fixture added and removed again, each with its usage update, in
//    its own committed transaction (p50 and p99; the aim is a p99 under
//    1 ms).

#include "components/lx_engine/appengine/UsageRebuild.h"
#include "components/lx_engine/appengine/UsageUpdates.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/Scene.h"
#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "components/lx_engine/programming/FixtureInstance.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/Space.h"
#include "components/lx_engine/tests/appengine/UsageRebuildProject.h"
#include "zephon_core/archive/ObjectAccess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr qint32 kFixtures = 60000;
constexpr qint32 kGroups = 2000;
constexpr qint32 kScenes = 1000;

void fillProject()
{
    RebuildProjectDatabase::edit([] {
        Space space;
        space.setIdentity(UserObjectId(1, QStringLiteral("Floor")));
        RebuildProjectDatabase::add(0, space);
        Layout layout;
        layout.setIdentity(UserObjectId(1, QStringLiteral("Plan")));
        layout.setSpace(0);
        RebuildProjectDatabase::add(0, layout);
        for (qint32 i = 0; i < kFixtures; ++i) {
            Fixture fixture;
            fixture.setUserObjectId(UserObjectId(quint32(i + 1), QString()));
            RebuildProjectDatabase::add(i, fixture);
            FixtureInstance instance;
            instance.setFixture(i);
            instance.setLocation(SpaceLocation(0, QPointF()));
            RebuildProjectDatabase::add(i, instance);
        }
        for (qint32 g = 0; g < kGroups; ++g) {
            Group group;
            group.setNumber(g + 1);
            for (int k = 0; k < 5; ++k)
                group.insertKey(FixOrGroupKey(FixOrGroupKey::kGroup, quint16((g + k + 1) % kGroups)));
            RebuildProjectDatabase::add(g, group);
        }
        for (qint32 s = 0; s < kScenes; ++s) {
            Scene scene;
            scene.setUserObjectId(UserObjectId(quint32(s + 1), QString()));
            RebuildProjectDatabase::add(s, scene);
        }
    });
}

double percentile(std::vector<double> samples, double fraction)
{
    if (samples.empty())
        return 0;
    const size_t index = std::min(samples.size() - 1, size_t(fraction * double(samples.size())));
    std::nth_element(samples.begin(), samples.begin() + std::ptrdiff_t(index), samples.end());
    return samples[index];
}

void BM_RebuildUsageIndex(benchmark::State &state)
{
    RebuildProjectDatabase database;
    fillProject();
    for (auto _ : state) {
        // Rolled back at the end of each round, so every round starts from an
        // empty usage array as an opened project does.
        Archive::Transaction transaction;
        UsageTracker::activateProject();
    }
}
BENCHMARK(BM_RebuildUsageIndex)->Unit(benchmark::kMillisecond);

void BM_FixtureAddRemove(benchmark::State &state)
{
    RebuildProjectDatabase database;
    fillProject();
    RebuildProjectDatabase::rebuild();
    constexpr Archive::ObjectId kNew = kFixtures;
    std::vector<double> latenciesUs;
    latenciesUs.reserve(100000);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        RebuildProjectDatabase::edit([] {
            Fixture fixture;
            fixture.setUserObjectId(UserObjectId(quint32(kFixtures + 1), QString()));
            UsageTracker::addFixture(*RebuildProjectDatabase::add(kNew, fixture));
        });
        auto end = std::chrono::steady_clock::now();
        latenciesUs.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        start = end;
        RebuildProjectDatabase::edit([] {
            const Archive::ConstObjectPtr<Fixture> fixture = Archive::getObject<Fixture>(kNew);
            UsageTracker::removeFixture(*fixture);
            Archive::deleteObject(Fixture::kArrayId, fixture);
        });
        end = std::chrono::steady_clock::now();
        latenciesUs.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    state.counters["p50_us"] = percentile(latenciesUs, 0.50);
    state.counters["p99_us"] = percentile(latenciesUs, 0.99);
}
BENCHMARK(BM_FixtureAddRemove)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
