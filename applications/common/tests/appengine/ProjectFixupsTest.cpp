#include "applications/common/appengine/ProjectFixups.h"

#include "applications/common/appengine/FixtureLibrary.h"
#include "applications/common/appengine/KinetPowerSupplyLibrary.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/DaliInterface.h"
#include "components/lx_engine/output/KinetPowerSupply.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/interface/FontData.h"
#include "components/lx_engine/interface/InterfaceConfiguration.h"
#include "components/lx_engine/programming/Adjustment.h"
#include "components/lx_engine/programming/Cuelist.h"
#include "components/lx_engine/programming/GuiFeatures.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/ObjectFolder.h"
#include "components/lx_engine/programming/PixelMatrix.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/StaticScene.h"
#include "components/lx_engine/programming/Timeline.h"
#include "components/lx_engine/programming/Trigger.h"
#include "components/lx_engine/programming/TriggerAction.h"
#include "components/lx_engine/programming/TriggerCondition.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/Composition.h"
#include "components/lx_engine/programming/CustomPreset.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/IoMManagerState.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/LoadFixupPrompts.h"
#include "components/lx_engine/programming/PlaybackGroup.h"
#include "components/lx_engine/programming/TimelineRepairRecord.h"
#include "components/lx_engine/programming/TriggerViewState.h"
#include "zephon_core/archive/ArrayIterator.h"

#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr quint16 kCurrentVersion = 780;

class RecordingPrompts : public LoadFixupPrompts
{
public:
    void showCritical(const QString &title, const QString &text) override
    {
        notices.push_back({title, text});
        if (failOnNotice)
            throw std::runtime_error("notice refused");
    }
    std::optional<FontChoice> chooseMissingFont(const QString &, const QString &) override { return std::nullopt; }

    std::vector<std::pair<QString, QString>> notices;
    bool failOnNotice = false;
};

Controller controllerOfType(quint8 type)
{
    Controller controller;
    controller.setType(type);
    return controller;
}

class ProjectFixups : public FixupTestDatabase
{
protected:
    // Runs the pass over the test database and commits.
    void runPass(quint16 storedVersion)
    {
        inTransaction([&] {
            fixupProject(m_db, storedVersion, m_legacy, m_folder.path(), m_repair, m_library, m_powerSupplies,
                         m_prompts, m_settings);
        });
    }


    std::vector<Archive::ConstObjectPtr<Universe>> universes() const
    {
        std::vector<Archive::ConstObjectPtr<Universe>> found;
        Archive::ArrayIterator<Universe> iterator = Archive::arrayIterator(Universe::kArrayId, m_db);
        while (iterator.next())
            found.push_back(iterator.current());
        return found;
    }

    QTemporaryDir m_folder;
    LegacyStreamedData m_legacy;
    TimelineRepairRecord m_repair;
    FixtureLibrary m_library;
    KinetPowerSupplyLibrary m_powerSupplies{KinetPowerSupplyLibrary::builtInPath()};
    LoadFixupSettings m_settings;
    RecordingPrompts m_prompts;
};

TEST_F(ProjectFixups, DefaultPlaybackGroupsOnlyBefore523)
{
    runPass(523);
    EXPECT_EQ(count(PlaybackGroup::kArrayId), 0u);

    runPass(522);
    ASSERT_EQ(count(PlaybackGroup::kArrayId), 8u);
    Archive::ArrayIterator<PlaybackGroup> groups = Archive::arrayIterator(PlaybackGroup::kArrayId, m_db);
    int n = 0;
    while (groups.next()) {
        ++n;
        EXPECT_EQ(groups->number(), n);
        EXPECT_EQ(groups->name(), QString(QChar(char16_t(64 + n))));
    }
}

// Gated deletions and the option bit, each at both edges of its gate.
struct GateCase
{
    const char *what;
    quint16 version;
    bool groupFourGone;
    bool managerStateGone;
    bool optionBitSet;
};

class GatedObjectChanges : public ProjectFixups, public ::testing::WithParamInterface<GateCase>
{
};

TEST_P(GatedObjectChanges, AtBothEdges)
{
    const GateCase &c = GetParam();
    add(Group(), 4);
    add(Group(), 5);
    add(IoMManagerState(), 10);
    Controller controller = controllerOfType(1);
    controller.setResourceTypeMask(0x102);
    add(controller, 3);

    runPass(c.version);
    EXPECT_EQ(get<Group>(4).get() == nullptr, c.groupFourGone);
    EXPECT_NE(get<Group>(5).get(), nullptr);
    EXPECT_EQ(get<IoMManagerState>(10).get() == nullptr, c.managerStateGone);
    EXPECT_EQ(get<Controller>(3)->resourceTypeMask(), c.optionBitSet ? 0x182u : 0x102u);
}

INSTANTIATE_TEST_SUITE_P(ProjectFixups, GatedObjectChanges,
                         ::testing::Values(GateCase{"group 4 below 27", 26, true, true, true},
                                           GateCase{"group 4 from 27", 27, false, true, true},
                                           GateCase{"manager state below 141", 140, false, true, true},
                                           GateCase{"manager state from 141", 141, false, false, true},
                                           GateCase{"option bit below 608", 607, false, false, true},
                                           GateCase{"option bit from 608", 608, false, false, false},
                                           GateCase{"current", kCurrentVersion, false, false, false}),
                         [](const ::testing::TestParamInfo<GateCase> &info) {
                             return "v" + std::to_string(info.param.version);
                         });

TEST_F(ProjectFixups, OnlyTheManagerStateGoesFromItsSlot)
{
    add(TriggerViewState(), 10);
    runPass(140);
    EXPECT_NE(get<TriggerViewState>(10).get(), nullptr);
}

struct UniverseCase
{
    const char *what;
    quint16 version;
    quint8 type;
    bool outputOn;     // type 2: a DVI pixel matrix; types 4 and 5: video output enabled
    bool ownsOne;      // the controller owns a kind-32 universe already
    int expectedValue; // of the new universe, -1 none
};

class VideoOutputUniverses : public ProjectFixups, public ::testing::WithParamInterface<UniverseCase>
{
};

TEST_P(VideoOutputUniverses, CreatedOnlyWhereMissing)
{
    const UniverseCase &c = GetParam();
    Controller controller = controllerOfType(c.type);
    if (c.type == 2 && c.outputOn)
        controller.setDviPixelMatrixId(3);
    if (c.type != 2)
        controller.setDviEnabled(c.outputOn);
    add(controller, 7);
    add(Universe(7, UniverseAddress{UniverseKind::Dmx, 0, 0}));
    if (c.ownsOne)
        add(Universe(7, UniverseAddress{UniverseKind::Dvi, 5, 0}));
    const std::size_t before = universes().size();

    runPass(c.version);
    const auto after = universes();
    if (c.expectedValue < 0) {
        EXPECT_EQ(after.size(), before);
        return;
    }
    ASSERT_EQ(after.size(), before + 1);
    const Universe &created = *after.back();
    EXPECT_EQ(created.controllerId(), 7);
    EXPECT_EQ(created.kind(), UniverseKind::Dvi);
    EXPECT_EQ(created.address().number, quint32(c.expectedValue));
}

INSTANTIATE_TEST_SUITE_P(ProjectFixups, VideoOutputUniverses,
                         ::testing::Values(UniverseCase{"type2_v152", 152, 2, true, false, 0},
                                           UniverseCase{"type2_v153", 153, 2, true, false, -1},
                                           UniverseCase{"type2_noPixelMatrix", 152, 2, false, false, -1},
                                           UniverseCase{"type2_ownsOne", 152, 2, true, true, -1},
                                           UniverseCase{"type5_v271", 271, 5, true, false, 1},
                                           UniverseCase{"type5_v272", 272, 5, true, false, -1},
                                           UniverseCase{"type5_outputOff", 271, 5, false, false, -1},
                                           UniverseCase{"type5_ownsOne", 271, 5, true, true, -1},
                                           UniverseCase{"type4", 271, 4, true, false, -1}),
                         [](const ::testing::TestParamInfo<UniverseCase> &info) { return info.param.what; });

TEST_F(ProjectFixups, RecompilesCustomPresetsAndKeepsTheChunkOfABrokenScript)
{
    CustomPreset good;
    good.setSource(QStringLiteral("property('level', INTEGER, 3)\nfunction pixel() return 1, 2, 3 end\n"));
    CustomPreset broken;
    broken.setSource(QStringLiteral("function pixel("));
    broken.setCompiledChunk("stored chunk");
    add(broken, 1);
    add(good, 2);

    runPass(kCurrentVersion);
    EXPECT_EQ(get<CustomPreset>(1)->compiledChunk(), QByteArray("stored chunk"));
    EXPECT_TRUE(get<CustomPreset>(2)->compiledChunk().startsWith("\x1bLua"));
    EXPECT_TRUE(get<CustomPreset>(2)->properties().empty()) << "declarations are not taken over";
}

TEST_F(ProjectFixups, WebUserAccountNoticeShownOnceAndFlagCleared)
{
    runPass(300);
    EXPECT_TRUE(m_prompts.notices.empty());

    m_legacy.webUserAccounts = true;
    runPass(300);
    ASSERT_EQ(m_prompts.notices.size(), 1u);
    EXPECT_EQ(m_prompts.notices[0].first, QStringLiteral("Unsupported web user accounts"));
    EXPECT_EQ(m_prompts.notices[0].second,
              QStringLiteral("This project contains user accounts created in an earlier version of Lanterix for "
                             "custom web interface access control. These user accounts are no longer supported - "
                             "user accounts are now created directly on controllers. Please see the Help for more "
                             "information."));
    EXPECT_FALSE(m_legacy.webUserAccounts);

    runPass(300);
    EXPECT_EQ(m_prompts.notices.size(), 1u);
}

TEST_F(ProjectFixups, CurrentProjectPassesEveryGateUnchanged)
{
    add(Group(), 4);
    add(IoMManagerState(), 10);
    Controller video = controllerOfType(5);
    video.setDviEnabled(true);
    video.setResourceTypeMask(0x102);
    add(video, 1);

    runPass(kCurrentVersion);
    EXPECT_NE(get<Group>(4).get(), nullptr);
    EXPECT_NE(get<IoMManagerState>(10).get(), nullptr);
    EXPECT_EQ(get<Controller>(1)->resourceTypeMask(), 0x102u);
    EXPECT_EQ(count(PlaybackGroup::kArrayId), 0u);
    EXPECT_EQ(count(Universe::kArrayId), 0u);
    EXPECT_TRUE(m_prompts.notices.empty());
    EXPECT_TRUE(m_repair.changes.empty());
}

// A step that throws aborts the pass; the load transaction is then dropped
// and nothing of the earlier steps remains.
TEST_F(ProjectFixups, ThrowingStepLeavesTheDatabaseAsItWas)
{
    Controller video = controllerOfType(5);
    video.setDviEnabled(true);
    video.setResourceTypeMask(0x102);
    add(video, 1);
    add(Group(), 4);
    m_legacy.webUserAccounts = true;
    m_prompts.failOnNotice = true; // the notice is the second-last step

    EXPECT_THROW(runPass(20), std::runtime_error);
    EXPECT_EQ(count(PlaybackGroup::kArrayId), 0u);
    EXPECT_EQ(count(Universe::kArrayId), 0u);
    EXPECT_NE(get<Group>(4).get(), nullptr);
    EXPECT_EQ(get<Controller>(1)->resourceTypeMask(), 0x102u);
    EXPECT_TRUE(m_legacy.webUserAccounts);
}

// ---- Working sets --------------------------------------------------------

TEST_F(ProjectFixups, VideoLayoutSetHoldsTheLayoutsOfVideoControllers)
{
    const struct
    {
        quint8 type;
        qint32 layout;
    } controllers[] = {{4, 3}, {5, 63}, {5, 64}, {4, -1}, {1, 9}};
    for (const auto &controller : controllers) {
        Controller stored = controllerOfType(controller.type);
        stored.setVideoLayoutId(controller.layout);
        add(stored);
    }

    VideoLayoutSet layouts;
    collectVideoLayouts(300, m_db, layouts);
    EXPECT_TRUE(layouts.none());
    collectVideoLayouts(299, m_db, layouts);
    EXPECT_EQ(layouts, VideoLayoutSet().set(3).set(63));
}

TEST_F(ProjectFixups, FixturesWithModeAndByModel)
{
    auto fixture = [](qint32 model, quint32 userNumber, quint8 mode) {
        Fixture stored;
        stored.setFixtureModelId(model);
        stored.setNumber(userNumber);
        stored.setDaliColourKind(mode);
        return stored;
    };
    add(fixture(2, 10, 3), 1);
    add(fixture(2, 10, 1), 2); // same model and user number: replaces fixture 1
    add(fixture(2, 11, 255), 3);
    add(fixture(4, 10, 0), 300);

    struct Case
    {
        quint16 version;
        std::vector<std::size_t> withMode;
        bool byModel;
    };
    for (const Case &c : {Case{501, {}, false}, Case{500, {1, 2, 300}, false}, Case{299, {1, 2, 300}, true}}) {
        SCOPED_TRACE(c.version);
        FixturesWithModeSet withMode(kFixturesWithModeSetSize);
        FixturesByModel byModel;
        collectFixturesWithMode(c.version, m_db, withMode, byModel);
        EXPECT_EQ(withMode.count(), c.withMode.size());
        for (const std::size_t number : c.withMode)
            EXPECT_TRUE(withMode.test(number)) << number;
        if (!c.byModel) {
            EXPECT_TRUE(byModel.empty());
            continue;
        }
        const FixturesByModel expected = {
            {2, {{10, FixOrGroupKey::fixtureSecondForm(2, 1)}}},
            {4, {{10, FixOrGroupKey::fixtureSecondForm(300, 0)}}},
        };
        EXPECT_EQ(byModel, expected);
    }
}

TEST_F(ProjectFixups, AdditionalTargetsOfCompositions)
{
    Composition primaryOnly;
    primaryOnly.insertContentTarget(0, ContentTarget());
    add(primaryOnly);

    bool flag = false;
    detectAdditionalTargets(199, m_db, flag);
    EXPECT_FALSE(flag) << "targets 0 and 1 are not additional";

    Composition withThird;
    withThird.insertContentTarget(7, ContentTarget());
    add(withThird);
    detectAdditionalTargets(200, m_db, flag);
    EXPECT_FALSE(flag);
    detectAdditionalTargets(199, m_db, flag);
    EXPECT_TRUE(flag);
}

} // namespace

// ---- The whole pass ------------------------------------------------------

// A small project holding one object of most kinds the steps look at, as a
// project of `storedVersion` would leave them after reading.
class WholePass : public ProjectFixups, public ::testing::WithParamInterface<quint16>
{
protected:
    void addProject()
    {
        ProjectProperties properties;
        properties.setNetworkPrimary(0);
        properties.setControllerApiVersion(1);
        add(properties, 0);
        add(GuiFeatures(), 2);
        add(controllerOfType(1), 0);
        add(controllerOfType(5), 1);
        add(Fixture(), 0);
        add(Group(), 1);
        add(Group(), 4);
        add(Timeline(), 0);
        add(Cuelist(), 0);
        add(Trigger(), 0);
        add(TriggerCondition(), 0);
        add(TriggerAction(), 0);
        add(Layout(), 0);
        add(Universe(), 0);
        add(StaticScene(), 0);
        add(Composition(), 0);
        add(Adjustment(), 0);
        add(PixelMatrix(), 0);
        add(CustomPreset(), 0);
        add(RemoteDevice(), 0);
        add(KinetPowerSupply(), 0);
        add(DaliInterface(), 0);
        add(InterfaceConfiguration(), 0);
    }
};

// Whatever a first pass did, a second pass over its result as a current
// project finds nothing left to do.
TEST_P(WholePass, SecondPassChangesNothing)
{
    addProject();
    runPass(GetParam());
    const Snapshot migrated = snapshot();
    m_prompts.notices.clear();

    runPass(kCurrentVersion);
    const Snapshot again = snapshot();
    EXPECT_EQ(again.size(), migrated.size());
    for (const auto &[key, bytes] : migrated) {
        SCOPED_TRACE(testing::Message() << "array " << key.first << " object " << key.second);
        const auto found = again.find(key);
        ASSERT_NE(found, again.end());
        EXPECT_EQ(found->second, bytes);
    }
    EXPECT_EQ(m_prompts.notices.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(StoredVersions, WholePass, ::testing::Values(quint16(20), quint16(150), quint16(299),
                                                                     quint16(500), quint16(617), quint16(779),
                                                                     kCurrentVersion));

// A consistent project of the current version passes every gate, and the
// steps that run on every load find nothing to repair.
TEST_F(WholePass, CurrentProjectPassesUnchanged)
{
    addProject();
    const Snapshot before = snapshot();
    runPass(kCurrentVersion);
    const Snapshot after = snapshot();
    ASSERT_EQ(after.size(), before.size());
    for (const auto &[key, bytes] : before) {
        SCOPED_TRACE(testing::Message() << "array " << key.first << " object " << key.second);
        EXPECT_EQ(after.at(key), bytes);
    }
    EXPECT_TRUE(m_prompts.notices.empty());
}

// A failing step rolls the whole pass back: with an empty working folder
// nothing is moved on disk either, and the objects the earlier steps made or
// changed are gone with the transaction.
TEST_F(WholePass, FailureLeavesTheWholeProjectAsItWas)
{
    addProject();
    m_legacy.webUserAccounts = true;
    m_prompts.failOnNotice = true;
    const Snapshot before = snapshot();

    EXPECT_THROW(runPass(100), std::runtime_error);
    EXPECT_EQ(snapshot(), before);
}
