#include "components/lx_engine/appengine/GuiFeatureUsageUpdates.h"

#include "UsageTestDatabase.h"
#include "components/lx_engine/appengine/GuiFeatureUsage.h"
#include "components/lx_engine/output/UniverseKey.h"
#include "components/lx_engine/programming/Composition.h"
#include "zephon_core/archive/ArchiveException.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace UsageTracker;

namespace {

using Counts = std::map<qint32, qint32>;

Counts users(View view = View::InContext)
{
    const auto usage = record<GuiFeatureUsage>(view);
    return usage ? usage->featureUsers.counts() : Counts();
}

Counts enablers(View view = View::InContext)
{
    const auto usage = record<GuiFeatureUsage>(view);
    return usage ? usage->featureEnablers.counts() : Counts();
}

QVariant keyOf(quint16 kind, quint32 value)
{
    return QVariant::fromValue(Rdm::UniverseKey{kind, value});
}

} // namespace

// Each translating operation counts the users the feature table gives; the
// matching remove (or reverse call) brings the counts back to empty.
TEST(GuiFeatureUsageUpdates, TranslatingOperationsCountAndUncountSymmetrically)
{
    struct Case
    {
        const char *name;
        std::function<void()> add;
        std::function<void()> remove;
        Counts expected;
    };
    Composition composition;
    composition.insertContentTarget(0, ContentTarget());
    composition.insertContentTarget(3, ContentTarget());
    composition.insertContentTarget(9, ContentTarget()); // beyond 7: not counted

    const std::vector<Case> cases{
        {"DMX universe", [] { addUniverseKindFeature(1); }, [] { removeUniverseKindFeature(1); }, {}},
        {"Vostrand", [] { addUniverseKindFeature(2); }, [] { removeUniverseKindFeature(2); }, {{0, 1}}},
        {"Art-Net", [] { addUniverseKindFeature(4); }, [] { removeUniverseKindFeature(4); }, {{1, 1}}},
        {"KiNET", [] { addUniverseKindFeature(8); }, [] { removeUniverseKindFeature(8); }, {{2, 1}}},
        {"sACN", [] { addUniverseKindFeature(16); }, [] { removeUniverseKindFeature(16); }, {{3, 1}}},
        {"DVI", [] { addUniverseKindFeature(32); }, [] { removeUniverseKindFeature(32); }, {{24, 1}}},
        {"WUK DMX", [] { addUniverseKindFeature(64); }, [] { removeUniverseKindFeature(64); }, {{4, 1}}},
        {"YOX DMX", [] { addUniverseKindFeature(128); }, [] { removeUniverseKindFeature(128); }, {{36, 1}}},
        {"YOX SDI", [] { addUniverseKindFeature(256); }, [] { removeUniverseKindFeature(256); }, {{36, 1}}},
        {"DALI universe", [] { addUniverseKindFeature(512); }, [] { removeUniverseKindFeature(512); }, {}},
        {"no kind", [] { addUniverseKindFeature(0xFFFF); }, [] { removeUniverseKindFeature(0xFFFF); }, {}},
        {"content target 0", [] { updateContentTargetFeatures(0, true); },
         [] { updateContentTargetFeatures(0, false); }, {{25, 1}}},
        {"content target 1", [] { updateContentTargetFeatures(1, true); },
         [] { updateContentTargetFeatures(1, false); }, {{25, 1}, {26, 1}}},
        {"content target 7", [] { updateContentTargetFeatures(7, true); },
         [] { updateContentTargetFeatures(7, false); }, {{25, 1}, {26, 1}, {35, 1}}},
        {"content target 8", [] { updateContentTargetFeatures(8, true); },
         [] { updateContentTargetFeatures(8, false); }, {{25, 1}}},
        {"composition targets 0, 3, 9", [&] { updateCompositionTargetFeatures(composition, true); },
         [&] { updateCompositionTargetFeatures(composition, false); }, {{25, 2}, {26, 1}, {35, 1}}},
        {"variable none -> 0", [] { updateTriggerVariableReference(0, -1); },
         [] { updateTriggerVariableReference(-1, 0); }, {{18, 1}}},
        {"variable 3 -> 5", [] { updateTriggerVariableReference(5, 3); },
         [] { updateTriggerVariableReference(3, 5); }, {}},
        {"variable use 4", [] { updateTriggerVariableUse(4, true); }, [] { updateTriggerVariableUse(4, false); },
         {{18, 1}}},
        {"variable use none", [] { updateTriggerVariableUse(-1, true); },
         [] { updateTriggerVariableUse(-1, false); }, {}},
        {"DALI command 3", [] { updateDaliCommandFeature(3, true); }, [] { updateDaliCommandFeature(3, false); },
         {{34, 1}}},
        {"DALI command 4", [] { updateDaliCommandFeature(4, true); }, [] { updateDaliCommandFeature(4, false); },
         {{34, 1}}},
        {"DALI command 5", [] { updateDaliCommandFeature(5, true); }, [] { updateDaliCommandFeature(5, false); },
         {}},
        {"IO none -> Art-Net", [] { updateIoPropertyFeatures(keyOf(4, 1), QVariant()); },
         [] { updateIoPropertyFeatures(QVariant(), keyOf(4, 1)); }, {{1, 1}}},
        {"IO none -> YOX", [] { updateIoPropertyFeatures(keyOf(128, 2), QVariant()); },
         [] { updateIoPropertyFeatures(QVariant(), keyOf(128, 2)); }, {{36, 1}}},
        {"IO Art-Net -> Art-Net", [] { updateIoPropertyFeatures(keyOf(4, 9), keyOf(4, 1)); },
         [] { updateIoPropertyFeatures(keyOf(4, 1), keyOf(4, 9)); }, {}},
        {"IO plain values", [] { updateIoPropertyFeatures(QVariant(4), QVariant(QStringLiteral("x"))); },
         [] { updateIoPropertyFeatures(QVariant(QStringLiteral("x")), QVariant(4)); }, {}},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.name);
        UsageTestDatabase db;
        Archive::Transaction transaction;
        item.add();
        EXPECT_EQ(users(), item.expected);
        EXPECT_TRUE(enablers().empty());
        item.remove();
        EXPECT_TRUE(users().empty());
    }
}

// Moving an IO property from Art-Net to YOX while both are counted once.
TEST(GuiFeatureUsageUpdates, IoPropertyMovesOneUserBetweenFeatures)
{
    UsageTestDatabase db;
    Archive::Transaction transaction;
    updateIoPropertyFeatures(keyOf(4, 1), QVariant());
    updateIoPropertyFeatures(keyOf(128, 0x0307), keyOf(4, 1));
    EXPECT_EQ(users(), (Counts{{36, 1}}));
}

TEST(GuiFeatureUsageUpdates, CountsAreReferenceCounts)
{
    UsageTestDatabase db;
    Archive::Transaction transaction;
    removeGuiFeatureReference(5); // nothing to remove
    removeGuiFeatureEnabler(5);
    EXPECT_TRUE(users().empty());
    addGuiFeatureEnabler(53);
    addGuiFeatureEnabler(53);
    addGuiFeatureReference(-7); // no range limit
    EXPECT_EQ(enablers(), (Counts{{53, 2}}));
    EXPECT_EQ(users(), (Counts{{-7, 1}}));
    removeGuiFeatureEnabler(53);
    EXPECT_EQ(enablers(), (Counts{{53, 1}}));
    removeGuiFeatureEnabler(53);
    EXPECT_TRUE(enablers().empty());
}

TEST(GuiFeatureUsageUpdates, WithoutTransactionCommitsItsOwn)
{
    UsageTestDatabase db;
    addGuiFeatureReference(5);
    EXPECT_FALSE(Archive::inTransaction());
    EXPECT_EQ(users(View::Committed), (Counts{{5, 1}}));
    addFeatureEnabler(9);
    EXPECT_EQ(enablers(View::Committed), (Counts{{9, 1}}));
}

TEST(GuiFeatureUsageUpdates, InsideTransactionJoinsItAndRollsBackWithIt)
{
    UsageTestDatabase db;
    {
        Archive::Transaction transaction;
        addGuiFeatureReference(5);
        EXPECT_EQ(users(), (Counts{{5, 1}}));
        EXPECT_TRUE(users(View::Committed).empty());
        transaction.rollback();
    }
    EXPECT_TRUE(users(View::Committed).empty());
}

// A failure of an own transaction is logged and dropped; the caller goes on.
TEST(GuiFeatureUsageUpdates, OwnTransactionFailureIsNotRaised)
{
    const Archive::DatabaseId previous = Archive::currentDatabaseId();
    {
        UsageTestDatabase db;
    }
    // No current database now (or the one before the test).
    if (previous == Archive::kNoDatabase) {
        EXPECT_NO_THROW(addGuiFeatureReference(5));
        EXPECT_NO_THROW(removeGuiFeatureEnabler(5));
    }
    // An absent record: nothing to count, nothing raised.
    UsageTestDatabase empty(false);
    EXPECT_NO_THROW(addGuiFeatureReference(5));
    EXPECT_FALSE(record<GuiFeatureUsage>(View::Committed));
}
