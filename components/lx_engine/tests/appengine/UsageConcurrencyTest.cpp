// Queries of the usage tracker on other threads while the GUI thread commits
// updates. Run under ThreadSanitizer by scripts/tsan-usage.sh.

#include "UsageRebuildProject.h"

#include "components/lx_engine/appengine/GuiFeatureUsageUpdates.h"
#include "components/lx_engine/appengine/UsageLookups.h"
#include "components/lx_engine/appengine/UsageQueries.h"
#include "components/lx_engine/appengine/UsageUpdates.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "components/lx_engine/programming/Group.h"
#include "zephon_core/archive/ObjectAccess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace UsageTracker;

TEST(UsageConcurrency, QueriesFromThreeThreadsDuringGuiThreadCommits)
{
    constexpr Archive::ObjectId kMoving = 10;
    constexpr quint32 kMovingNumber = 50;
    RebuildProjectDatabase database;
    RebuildProjectDatabase::edit([] {
        for (Archive::ObjectId id = 0; id < 5; ++id) {
            Fixture fixture;
            fixture.setUserObjectId(UserObjectId(quint32(id + 1), QString()));
            RebuildProjectDatabase::add(id, fixture);
        }
        Group group;
        group.setNumber(1);
        group.insertKey(FixOrGroupKey(FixOrGroupKey::kGroup, 3));
        RebuildProjectDatabase::add(0, group);
    });
    RebuildProjectDatabase::rebuild();

    std::atomic<bool> done{false};
    std::atomic<int> wrongAnswers{0};
    std::atomic<long> queries{0};
    auto reader = [&](int which) {
        while (!done.load()) {
            switch (which) {
            case 0: {
                const qint32 found = fixtureByUserNumber(kMovingNumber);
                if (found != -1 && found != kMoving)
                    ++wrongAnswers;
                if (fixtureByUserNumber(3) != 2)
                    ++wrongAnswers;
                break;
            }
            case 1: {
                // A handle keeps its record alive across commits.
                const UsageHandle<ObjectNumberSet> users = usersOf(5, 3, 5);
                if (users->size() != 1 || *users->begin() != 0)
                    ++wrongAnswers;
                const UsageHandle<NumberPool> pool = numberPool(2, kNoOwner);
                const qint32 taken = pool->takenCount();
                if (taken != 6 && taken != 7)
                    ++wrongAnswers;
                break;
            }
            default:
                if (nextObjectByUserNumber(2, 0) == -1)
                    ++wrongAnswers;
                (void)isGuiFeatureUsed(5);
                (void)isNumberFree(2, kMovingNumber, kNoOwner);
                break;
            }
            ++queries;
        }
    };
    std::vector<std::thread> readers;
    for (int which = 0; which < 3; ++which)
        readers.emplace_back(reader, which);

    for (int round = 0; round < 2000; ++round) {
        RebuildProjectDatabase::edit([&] {
            Fixture fixture;
            fixture.setUserObjectId(UserObjectId(kMovingNumber, QString()));
            addFixture(*RebuildProjectDatabase::add(kMoving, fixture));
            addGuiFeatureReference(5);
        });
        RebuildProjectDatabase::edit([&] {
            const Archive::ConstObjectPtr<Fixture> fixture = Archive::getObject<Fixture>(kMoving);
            removeFixture(*fixture);
            removeGuiFeatureReference(5);
            Archive::deleteObject(Fixture::kArrayId, fixture);
        });
    }
    done = true;
    for (std::thread &thread : readers)
        thread.join();

    EXPECT_EQ(wrongAnswers.load(), 0);
    EXPECT_GT(queries.load(), 0);
    EXPECT_EQ(fixtureByUserNumber(kMovingNumber), -1);
}
