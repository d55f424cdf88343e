// The GUI features manager combines the stored feature states with the usage
// tracker's GUI-feature counts and tells listeners what changed.

#include "applications/lanterix/GuiFeatureListener.h"
#include "applications/lanterix/GuiFeaturesManager.h"
#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "components/lx_engine/appengine/GuiFeatureUsage.h"
#include "components/lx_engine/programming/GuiFeatures.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectChangeSignal.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr qint32 kSimulationAudio = 32;

GuiFeatureSet featureSet(std::initializer_list<qint32> features)
{
    GuiFeatureSet set;
    for (qint32 feature : features)
        set.set(std::size_t(feature));
    return set;
}

// A listener that keeps what it was told.
class RecordingListener : public GuiFeatureListener
{
public:
    RecordingListener(GuiFeaturesManager &manager, std::initializer_list<qint32> watched) : GuiFeatureListener(manager)
    {
        for (qint32 feature : watched)
            setFeatureWatched(feature);
    }
    std::vector<GuiFeatureSet> calls;

protected:
    void featureStateChanged(const GuiFeatureSet &changed) override { calls.push_back(changed); }
};

// A current project database holding the GuiFeatures object and the usage
// tracker's GUI-feature record.
class GuiFeaturesManagerTest : public ::testing::Test
{
protected:
    GuiFeaturesManagerTest()
        : m_db(Archive::createDatabase(
              makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
              projectSectionTable()))
    {
        Archive::setCurrentDatabase(m_db);
        edit([] {
            Archive::ObjectId features = GuiFeatures::kObjectId;
            Archive::createObject(GuiFeatures::kArrayId, features, Archive::ObjectPtr<GuiFeatures>::make());
            Archive::ObjectId usage = GuiFeatureUsage::kKind;
            Archive::createObject(GuiFeatureUsage::kArrayId, usage, Archive::ObjectPtr<GuiFeatureUsage>::make());
        });
    }
    ~GuiFeaturesManagerTest() override { Archive::closeDatabase(m_db); }

    void edit(const std::function<void()> &change)
    {
        Archive::Transaction transaction(m_db);
        change();
        transaction.commit();
    }

    // Replaces the usage counts: `referenced` features are used by some
    // object, `implied` ones (or markers) made available by content.
    void setUsage(const std::set<qint32> &referenced, const std::set<qint32> &implied)
    {
        edit([&] {
            const auto usage = Archive::editObject<GuiFeatureUsage>(GuiFeatureUsage::kKind);
            usage->featureUsers.clear();
            usage->featureEnablers.clear();
            for (qint32 feature : referenced)
                usage->featureUsers.add(feature);
            for (qint32 feature : implied)
                usage->featureEnablers.add(feature);
        });
    }

    void setState(qint32 feature, GuiFeatures::State state)
    {
        edit([&] { Archive::editObject<GuiFeatures>(GuiFeatures::kObjectId)->setState(feature, state); });
    }

    Archive::DatabaseId m_db;
    GuiFeaturesManager m_manager;
};

} // namespace

TEST_F(GuiFeaturesManagerTest, AnswersFollowStateReferencesAndContent)
{
    struct Row
    {
        const char *what;
        qint32 feature;
        GuiFeatures::State state;
        std::set<qint32> referenced;
        std::set<qint32> implied;
        bool enabled;
        bool required;
        bool disabled;
    };
    const Row rows[] = {
        {"Enabled alone", 14, GuiFeatures::Enabled, {}, {}, true, false, false},
        {"Enabled and referenced", 14, GuiFeatures::Enabled, {14}, {}, true, true, false},
        {"Auto alone", 5, GuiFeatures::Auto, {}, {}, false, false, false},
        {"Auto implied", 5, GuiFeatures::Auto, {}, {5}, true, false, false},
        {"Auto referenced", 5, GuiFeatures::Auto, {5}, {}, true, true, false},
        {"Disabled alone", 5, GuiFeatures::Disabled, {}, {}, false, false, true},
        {"Disabled ignores content", 5, GuiFeatures::Disabled, {}, {5}, false, false, true},
        {"Disabled but referenced", 5, GuiFeatures::Disabled, {5}, {}, true, true, true},
        {"22 needs both markers", 22, GuiFeatures::Auto, {}, {53, 54}, true, false, false},
        {"22 with marker 53 only", 22, GuiFeatures::Auto, {}, {53}, false, false, false},
        {"22 with marker 54 only", 22, GuiFeatures::Auto, {}, {54}, false, false, false},
        {"22 implied itself is not enough", 22, GuiFeatures::Auto, {}, {22}, false, false, false},
        {"another feature's count is not this one's", 6, GuiFeatures::Auto, {7}, {7}, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        setUsage(row.referenced, row.implied);
        GuiFeatures features;
        features.setState(row.feature, row.state);
        m_manager.updateStates(features);
        EXPECT_EQ(m_manager.isFeatureEnabled(row.feature), row.enabled);
        EXPECT_EQ(m_manager.isFeatureRequired(row.feature), row.required);
        EXPECT_EQ(m_manager.isFeatureDisabled(row.feature), row.disabled);
    }
    EXPECT_FALSE(m_manager.isFeatureEnabled(52));
    EXPECT_FALSE(m_manager.isFeatureEnabled(-1));
}

// Activation reports every answer that became set; deactivation clears them
// without a word, so the next activation reports them all again.
TEST_F(GuiFeaturesManagerTest, ActivationReportsAndDeactivationClearsSilently)
{
    GuiFeatureSet lastChange;
    int calls = 0;
    const auto id = m_manager.addListener([&](const GuiFeatureSet &changed) {
        lastChange = changed;
        ++calls;
    });
    ASSERT_TRUE(id);

    setState(40, GuiFeatures::Enabled);
    m_manager.activateProject();
    ASSERT_EQ(calls, 1);
    GuiFeatureSet expected; // every Enabled feature, and every Disabled one (disabled answer)
    for (qint32 feature = 0; feature < GuiFeatures::kFeatureCount; ++feature) {
        if (GuiFeatures::defaultState(feature) != GuiFeatures::Auto)
            expected.set(std::size_t(feature));
    }
    EXPECT_EQ(lastChange, expected);
    EXPECT_TRUE(m_manager.isFeatureEnabled(40));
    EXPECT_TRUE(m_manager.isFeatureDisabled(18));

    m_manager.deactivateProject();
    EXPECT_EQ(calls, 1);
    for (qint32 feature = 0; feature < GuiFeatures::kFeatureCount; ++feature) {
        EXPECT_FALSE(m_manager.isFeatureEnabled(feature) || m_manager.isFeatureDisabled(feature)
                     || m_manager.isFeatureRequired(feature))
            << feature;
    }
    m_manager.activateProject();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(lastChange, expected);

    // Without a GuiFeatures object activation changes nothing.
    m_manager.deactivateProject();
    edit([] { Archive::deleteObject(GuiFeatures::kArrayId, Archive::getObject(GuiFeatures::kArrayId, GuiFeatures::kObjectId)); });
    m_manager.activateProject();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(m_manager.isFeatureEnabled(40));
    m_manager.removeListener(*id);
}

// Simulation audio references feature 32 while the user keeps it Disabled.
TEST_F(GuiFeaturesManagerTest, ListenersHearOnlyTheirWatchedChanges)
{
    setState(kSimulationAudio, GuiFeatures::Disabled);
    m_manager.activateProject();
    RecordingListener audio(m_manager, {kSimulationAudio});
    RecordingListener other(m_manager, {5, 14});
    int rawCalls = 0;
    GuiFeatureSet rawChange;
    const auto raw = m_manager.addListener([&](const GuiFeatureSet &changed) {
        ++rawCalls;
        rawChange = changed;
    });

    setUsage({kSimulationAudio}, {});
    m_manager.featureUsageChanged(Archive::ObjectChangeSignal(
        m_db, GuiFeatureUsage::kArrayId, GuiFeatureUsage::kKind,
        Archive::getObject(GuiFeatureUsage::kArrayId, GuiFeatureUsage::kKind), {}));
    EXPECT_TRUE(m_manager.isFeatureEnabled(kSimulationAudio));
    EXPECT_TRUE(m_manager.isFeatureRequired(kSimulationAudio));
    EXPECT_TRUE(m_manager.isFeatureDisabled(kSimulationAudio));
    ASSERT_EQ(audio.calls.size(), 1u);
    EXPECT_EQ(audio.calls[0], featureSet({kSimulationAudio}));
    EXPECT_TRUE(other.calls.empty());

    // A change of states that leaves every answer as it was still reaches
    // every callback, with nothing in it.
    GuiFeatures features = *Archive::getObject<GuiFeatures>(GuiFeatures::kObjectId);
    features.setState(kSimulationAudio, GuiFeatures::Disabled);
    m_manager.updateStates(features);
    EXPECT_EQ(rawCalls, 2);
    EXPECT_TRUE(rawChange.none());
    EXPECT_EQ(audio.calls.size(), 1u);
    EXPECT_TRUE(other.calls.empty());
    m_manager.removeListener(*raw);
}

TEST_F(GuiFeaturesManagerTest, ChangeSignalsUpdateOnlyWhenTheObjectDiffers)
{
    m_manager.activateProject();
    int calls = 0;
    const auto id = m_manager.addListener([&](const GuiFeatureSet &) { ++calls; });
    const auto committed = Archive::getObject(GuiFeatures::kArrayId, GuiFeatures::kObjectId);

    auto changedCopy = Archive::ObjectPtr<GuiFeatures>::make();
    changedCopy->setState(40, GuiFeatures::Enabled);
    const auto sameCopy = Archive::ObjectPtr<GuiFeatures>::make();
    const auto signal = [&](const Archive::PointerBase &now, const Archive::PointerBase &before) {
        return Archive::ObjectChangeSignal(m_db, GuiFeatures::kArrayId, GuiFeatures::kObjectId,
                                           Archive::ConstObjectPtr<Archive::ObjectBase>(now),
                                           Archive::ConstObjectPtr<Archive::ObjectBase>(before));
    };

    m_manager.guiFeaturesChanged(signal(sameCopy, committed));
    EXPECT_EQ(calls, 0) << "equal states";
    m_manager.guiFeaturesChanged(signal(Archive::PointerBase(), committed));
    EXPECT_EQ(calls, 0) << "removed";
    m_manager.guiFeaturesChanged(signal(changedCopy, committed));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(m_manager.isFeatureEnabled(40));

    // The usage change reads the committed GuiFeatures object, not the signal.
    const auto usage = Archive::getObject(GuiFeatureUsage::kArrayId, GuiFeatureUsage::kKind);
    const auto usageSignal = [&](const Archive::PointerBase &now, const Archive::PointerBase &before) {
        return Archive::ObjectChangeSignal(m_db, GuiFeatureUsage::kArrayId, GuiFeatureUsage::kKind,
                                           Archive::ConstObjectPtr<Archive::ObjectBase>(now),
                                           Archive::ConstObjectPtr<Archive::ObjectBase>(before));
    };
    m_manager.featureUsageChanged(usageSignal(Archive::ObjectPtr<GuiFeatureUsage>::make(), usage));
    EXPECT_EQ(calls, 1) << "equal counts";
    auto counted = Archive::ObjectPtr<GuiFeatureUsage>::make();
    counted->featureUsers.add(5);
    m_manager.featureUsageChanged(usageSignal(counted, usage));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(m_manager.isFeatureEnabled(40)) << "recomputed from the stored object";
    m_manager.removeListener(*id);
}

// Ids: the lowest free one, 32 at first, growing by 32 up to 65,535.
TEST_F(GuiFeaturesManagerTest, ListenerIdsAreReusedAndBounded)
{
    std::vector<GuiFeaturesManager::ListenerId> ids;
    for (int i = 0; i < 33; ++i)
        ids.push_back(*m_manager.addListener([](const GuiFeatureSet &) {}));
    EXPECT_EQ(ids.front(), 0);
    EXPECT_EQ(ids.back(), 32) << "the pool grew";
    m_manager.removeListener(ids[3]);
    m_manager.removeListener(ids[3]); // twice: nothing more happens
    EXPECT_EQ(m_manager.addListener([](const GuiFeatureSet &) {}), std::optional<GuiFeaturesManager::ListenerId>(3));

    for (quint32 i = 33; i < GuiFeaturesManager::kListenerIdLimit; ++i)
        ASSERT_TRUE(m_manager.addListener([](const GuiFeatureSet &) {})) << i;
    bool called = false;
    EXPECT_FALSE(m_manager.addListener([&](const GuiFeatureSet &) { called = true; })) << "no id left";
    m_manager.updateStates(GuiFeatures());
    EXPECT_FALSE(called);

    m_manager.removeListener(65534);
    EXPECT_EQ(m_manager.addListener([](const GuiFeatureSet &) {}), std::optional<GuiFeaturesManager::ListenerId>(65534));
}

// A listener that goes away (or adds another) while the manager tells them
// must not leave the manager calling a dead callback.
TEST_F(GuiFeaturesManagerTest, ListenersMayComeAndGoDuringAnUpdate)
{
    std::vector<int> order;
    std::unique_ptr<RecordingListener> second;
    std::optional<GuiFeaturesManager::ListenerId> added;
    const auto first = m_manager.addListener([&](const GuiFeatureSet &) {
        order.push_back(1);
        second.reset();
        if (!added)
            added = m_manager.addListener([&](const GuiFeatureSet &) { order.push_back(3); });
    });
    second = std::make_unique<RecordingListener>(m_manager, std::initializer_list<qint32>{14});
    ASSERT_EQ(first, std::optional<GuiFeaturesManager::ListenerId>(0));
    m_manager.activateProject();
    EXPECT_EQ(order, (std::vector<int>{1, 3})) << "the destroyed listener is skipped; the new one (its id) is called";
    EXPECT_EQ(added, std::optional<GuiFeaturesManager::ListenerId>(1));
    m_manager.removeListener(*first);
    m_manager.removeListener(*added);
}
