// The output-live manager against a small patched project: controller
// availability, the exclusive switches and their prompt, the highlight
// records it builds per universe and chunk, flashing and blanking.

#include "applications/lanterix/OutputLiveManager.h"

#include "applications/common/comms/NodeController.h"
#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/widgets/PatchCache.h"
#include "components/lx_engine/editor/TanselSelectionManager.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/playback/DmxOutputEvent.h"
#include "components/lx_engine/playback/OutputLive.h"
#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/util/Preferences.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QAction>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct SentRecord
{
    qint32 controller;
    LiveOutputRecord record;
};

// Takes every live-output record posted to the node controller.
class RecordTap : public QObject
{
public:
    explicit RecordTap(NodeController &node) : m_node(node) { node.installEventFilter(this); }

    std::vector<SentRecord> take()
    {
        QCoreApplication::sendPostedEvents(&m_node, OutputLive::DmxOutputEvent::eventType());
        return std::exchange(m_records, {});
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != OutputLive::DmxOutputEvent::eventType())
            return false;
        const auto *dmx = static_cast<OutputLive::DmxOutputEvent *>(event);
        m_records.push_back({dmx->controllerId(), dmx->record()});
        return true;
    }

private:
    NodeController &m_node;
    std::vector<SentRecord> m_records;
};

constexpr quint8 kControllerType = 1;
// Universe object numbers and kinds.
constexpr quint32 kDmxUniverse = 0;   // kind 1, 512 channels, controller 0
constexpr quint32 kSmallUniverse = 1; // kind 1024, 16 channels, controller 1
constexpr quint32 kWideUniverse = 2;  // kind 256, 1536 channels, controller 0

// One element of three channels in patch group 0: rest levels 0x10..0x12,
// highlight levels 0xF0..0xF2.
FixtureModel threeChannelModel()
{
    FixtureModelElement element;
    element.patchPoints = {{0, 3}};
    for (quint16 offset = 0; offset < 3; ++offset) {
        Parameter p;
        p.type = Parameter::kLtp8Bit;
        p.offset = offset;
        p.defaultValue = quint16(0x10 + offset);
        p.highlight = quint16(0xF0 + offset);
        ParamRange range;
        range.from = 0;
        range.to = p.fullValue();
        p.ranges.push_back(range);
        element.parameters[10 + offset] = p;
    }
    FixtureModel model;
    model.spec().modelClass = FixtureModelSpec::kClassSpot;
    model.setElements({element});
    return model;
}

PatchRecordContainer::Entry patch(quint32 universe, qint32 fixture, quint16 first, bool excluded = false)
{
    PatchRecordContainer::Entry entry;
    entry.universe = universe;
    entry.number = fixture;
    entry.patchGroup = 0;
    entry.firstChannel = first;
    entry.excludedFromOutput = excluded;
    return entry;
}

class OutputLiveManagerTest : public ::testing::Test
{
protected:
    OutputLiveManagerTest()
        : m_db(Archive::createDatabase(makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled,
                                                             Archive::FormatInfo::kAutoSaveDisabled),
                                       projectSectionTable()))
        , m_preferences(SoftwareVersion(), nullptr)
        , m_tap(m_node)
    {
        Archive::setCurrentDatabase(m_db);
        PatchCache::instance().clear();
        TanselSelectionManager::instance()->clearKind(-1);
        m_preferences.addPreference(OutputLiveManager::kHighlightModePreference,
                                    QStringLiteral("Preferences/General/HighlightMode"), 0);
        buildProject();
        m_manager = std::make_unique<OutputLiveManager>(m_node, m_preferences);
        m_manager->setPromptHandler([this](OutputLiveManager::Prompt prompt) {
            m_prompts.push_back(prompt);
            return m_promptAnswer;
        });
    }

    ~OutputLiveManagerTest() override
    {
        m_manager.reset();
        OutputLive::setListener(nullptr);
        TanselSelectionManager::instance()->clearKind(-1);
        PatchCache::instance().clear();
        Archive::closeDatabase(m_db);
    }

    void buildProject()
    {
        Archive::Transaction transaction(m_db);
        for (Archive::ObjectId id : {0, 1, 2}) {
            auto controller = Archive::ObjectPtr<Controller>::make();
            controller->setType(kControllerType);
            // Controller 2 has no serial number: neither counted nor offered.
            if (id != 2)
                controller->setSerialNumber(0, QStringLiteral("S%1").arg(id));
            Archive::ObjectId number = id;
            Archive::createObject(Controller::kArrayId, number, controller, m_db);
        }
        const auto addUniverse = [this](Archive::ObjectId id, qint32 controller, quint16 kind) {
            UniverseAddress address;
            address.kind = kind;
            address.number = 3;
            auto universe = Archive::ObjectPtr<Universe>::make(controller, address);
            Archive::createObject(Universe::kArrayId, id, universe, m_db);
        };
        addUniverse(kDmxUniverse, 0, UniverseKind::Dmx);
        addUniverse(kSmallUniverse, 1, UniverseKind::Plinmar);
        addUniverse(kWideUniverse, 0, UniverseKind::YoxSdi);

        Archive::ObjectId modelId = 0;
        auto model = Archive::ObjectPtr<FixtureModel>::make(threeChannelModel());
        Archive::createObject(FixtureModel::kArrayId, modelId, model, m_db);
        for (Archive::ObjectId id : {0, 1, 2, 3}) {
            auto fixture = Archive::ObjectPtr<Fixture>::make();
            fixture->setFixtureModelId(0);
            Archive::ObjectId number = id;
            Archive::createObject(Fixture::kArrayId, number, fixture, m_db);
        }
        transaction.commit();

        PatchCache &cache = PatchCache::instance();
        cache.insertRecord(patch(kDmxUniverse, 0, 10));
        cache.insertRecord(patch(kDmxUniverse, 0, 100, true)); // kept out of output
        cache.insertRecord(patch(kSmallUniverse, 1, 14));      // 3 channels, 2 fit
        cache.insertRecord(patch(kSmallUniverse, 2, 16));      // first channel beyond the universe
        cache.insertRecord(patch(kWideUniverse, 3, 1023));     // last channel of chunk 1, then chunk 2
    }

    // Controllers 0 and 1 online with this project; `authenticated` of them
    // authenticated.
    void bringOnline(int authenticated = 2)
    {
        for (int id : {0, 1}) {
            const NodeKey key(kControllerType, QStringLiteral("S%1").arg(id));
            m_node.setNodeInfo({key, Archive::databaseUuid(m_db)});
            m_node.setAuthenticated(key, id < authenticated);
        }
    }

    void selectFixtures(std::initializer_list<int> fixtures)
    {
        TanselSelectionManager *selection = TanselSelectionManager::instance();
        selection->clearKind(TanselSelectionManager::kFixtureKind);
        for (int fixture : fixtures)
            selection->selectFixture(fixture, SelectionManager::Select);
    }

    void highlightOn()
    {
        bringOnline();
        m_manager->activateProject();
        OutputLiveManager::highlightAction->setChecked(true);
        ASSERT_TRUE(m_manager->isHighlight());
    }

    static std::vector<quint8> dataOf(const LiveOutputRecord &record, int count)
    {
        const int offset = LiveOutputRecord::kindDataOffset(record.kind());
        return {record.bytes.begin() + offset, record.bytes.begin() + offset + count};
    }

    Archive::DatabaseId m_db;
    Preferences m_preferences;
    NodeController m_node;
    RecordTap m_tap;
    std::unique_ptr<OutputLiveManager> m_manager;
    std::vector<OutputLiveManager::Prompt> m_prompts;
    bool m_promptAnswer = true;
};

} // namespace

TEST_F(OutputLiveManagerTest, ControllerAvailabilityFollowsTheNodeTable)
{
    QAction *const actions[] = {OutputLiveManager::outputLiveAction, OutputLiveManager::highlightAction,
                                OutputLiveManager::patchHighlightAction};
    const auto enabled = [&] {
        for (QAction *action : actions) {
            if (!action->isEnabled())
                return false;
        }
        return true;
    };
    m_manager->activateProject();
    EXPECT_FALSE(enabled()); // empty node table
    EXPECT_EQ(m_manager->controllerCount(), 0);

    // A node running another project does not enable anything, but its
    // controller is counted.
    m_node.setNodeInfo({NodeKey(kControllerType, QStringLiteral("S0")), QUuid::createUuid()});
    EXPECT_FALSE(enabled());
    EXPECT_EQ(m_manager->controllerCount(), 2); // controller 2 has no serial

    bringOnline(1); // the signals refresh
    EXPECT_TRUE(enabled());
    EXPECT_EQ(m_manager->authenticatedCount(), 1);

    // Emptying the table unchecks and disables a running switch.
    OutputLiveManager::outputLiveAction->setChecked(true); // prompt answers yes
    ASSERT_TRUE(m_manager->isOutputLive());
    m_node.removeNode(NodeKey(kControllerType, QStringLiteral("S0")));
    m_node.removeNode(NodeKey(kControllerType, QStringLiteral("S1")));
    EXPECT_FALSE(enabled());
    EXPECT_FALSE(OutputLiveManager::outputLiveAction->isChecked());
    EXPECT_FALSE(m_manager->isOutputLive());
    EXPECT_EQ(OutputLive::listener(), nullptr);

    // After deactivation node changes no longer reach the manager.
    m_manager->deactivateProject();
    bringOnline();
    EXPECT_FALSE(enabled());
}

TEST_F(OutputLiveManagerTest, AuthenticationPromptGuardsEverySwitch)
{
    struct Case
    {
        const char *name;
        int authenticated;
        bool answer;
        std::vector<OutputLiveManager::Prompt> prompts;
        bool on;
    };
    using P = OutputLiveManager::Prompt;
    const Case cases[] = {
        {"all authenticated: no question", 2, false, {}, true},
        {"some, accepted", 1, true, {P::SomeAuthenticated}, true},
        {"some, cancelled", 1, false, {P::SomeAuthenticated}, false},
        {"none: information only, refused", 0, true, {P::NoneAuthenticated}, false},
    };
    QAction *const actions[] = {OutputLiveManager::outputLiveAction, OutputLiveManager::highlightAction,
                                OutputLiveManager::patchHighlightAction};
    for (const Case &c : cases) {
        for (int index = 0; index < 3; ++index) {
            QAction *const action = actions[index];
            SCOPED_TRACE(std::string(c.name) + ", switch " + std::to_string(index));
            bringOnline(c.authenticated);
            m_manager->activateProject();
            m_prompts.clear();
            m_promptAnswer = c.answer;
            action->setChecked(true);
            EXPECT_EQ(m_prompts, c.prompts);
            EXPECT_EQ(action->isChecked(), c.on);
            const bool state = action == actions[0]   ? m_manager->isOutputLive()
                               : action == actions[1] ? m_manager->isHighlight()
                                                      : m_manager->isPatchHighlight();
            EXPECT_EQ(state, c.on);
            m_manager->deactivateProject();
            EXPECT_FALSE(m_manager->isOutputLive() || m_manager->isHighlight() || m_manager->isPatchHighlight());
        }
    }
}

TEST_F(OutputLiveManagerTest, SwitchesExcludeEachOther)
{
    QAction control;
    m_manager->setOutputLiveControlAction(&control);
    bringOnline();
    m_manager->activateProject();
    m_tap.take();

    OutputLiveManager::outputLiveAction->setChecked(true);
    EXPECT_EQ(OutputLive::listener(), &m_node);
    EXPECT_FALSE(control.isEnabled());

    // Output Live goes off first: listener removed, control enabled again.
    OutputLiveManager::highlightAction->setChecked(true);
    EXPECT_FALSE(m_manager->isOutputLive());
    EXPECT_FALSE(OutputLiveManager::outputLiveAction->isChecked());
    EXPECT_EQ(OutputLive::listener(), nullptr);
    EXPECT_TRUE(control.isEnabled());
    EXPECT_TRUE(m_manager->resendTimer().isActive());

    std::vector<bool> announced;
    QObject::connect(m_manager.get(), &OutputLiveManager::patchHighlightToggled,
                     [&](bool on) { announced.push_back(on); });
    OutputLiveManager::patchHighlightAction->setChecked(true);
    EXPECT_FALSE(m_manager->isHighlight());
    EXPECT_FALSE(m_manager->resendTimer().isActive());
    OutputLiveManager::patchHighlightAction->setChecked(false);
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
}

TEST_F(OutputLiveManagerTest, BuildsLevelsAndMasksPerUniverseClampedToIt)
{
    selectFixtures({0, 1, 2});
    highlightOn();

    const auto &universes = m_manager->universes();
    ASSERT_EQ(universes.size(), 2u); // fixture 2 lies beyond its universe but fixture 1 shares it

    const auto &dmx = universes.at(kDmxUniverse);
    EXPECT_EQ(dmx.controller, 0);
    ASSERT_EQ(dmx.highlightLevels.size(), 512);
    EXPECT_EQ(dmx.highlightLevels.mid(10, 3), QByteArray("\xF0\xF1\xF2"));
    EXPECT_EQ(dmx.idleLevels.mid(10, 3), QByteArray("\x10\x11\x12"));
    EXPECT_EQ(dmx.channels.count(), 3u); // the excluded record adds nothing
    EXPECT_TRUE(dmx.channels.test(10) && dmx.channels.test(12));

    // Only two of the mode's three channels fit from 14: the mask stays
    // within the universe's 16 channels.
    const auto &small = universes.at(kSmallUniverse);
    ASSERT_EQ(small.channels.size(), 16u);
    EXPECT_EQ(small.channels.count(), 2u);
    EXPECT_EQ(small.highlightLevels.mid(14), QByteArray("\xF0\xF1"));

    // One record per chunk: the 16-channel universe carries its channels in
    // the 16-byte data area, mask bits beyond 16 clear.
    const auto sent = m_tap.take();
    ASSERT_EQ(sent.size(), 2u);
    const SentRecord &dmxRecord = sent[0];
    EXPECT_EQ(dmxRecord.controller, 0);
    EXPECT_EQ(dmxRecord.record.kind(), UniverseKind::Dmx);
    EXPECT_EQ(dmxRecord.record.word(LiveOutputRecord::kAddressOffset), 3);
    EXPECT_EQ(dataOf(dmxRecord.record, 13)[10], 0xF0);
    for (int channel = 0; channel < LiveOutputRecord::kMaskChannels; ++channel)
        EXPECT_EQ(dmxRecord.record.maskBit(channel), channel >= 10 && channel <= 12) << channel;

    const SentRecord &smallRecord = sent[1];
    EXPECT_EQ(smallRecord.controller, 1);
    EXPECT_EQ(smallRecord.record.kind(), UniverseKind::Plinmar);
    const std::vector<quint8> expected{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0xF1};
    EXPECT_EQ(dataOf(smallRecord.record, 16), expected);
    for (int channel = 16; channel < LiveOutputRecord::kMaskChannels; ++channel)
        EXPECT_FALSE(smallRecord.record.maskBit(channel)) << channel;
}

TEST_F(OutputLiveManagerTest, WideUniverseGoesOutAsThreeChunks)
{
    selectFixtures({3});
    highlightOn();
    const auto sent = m_tap.take();
    ASSERT_EQ(sent.size(), 3u);
    for (int chunk = 0; chunk < 3; ++chunk) {
        SCOPED_TRACE(chunk);
        const LiveOutputRecord &record = sent[std::size_t(chunk)].record;
        EXPECT_EQ(record.kind(), UniverseKind::YoxSdi);
        EXPECT_EQ(record.word(LiveOutputRecord::kAddressOffset + 4), chunk); // chunk number at 70
    }
    // Channels 1023 to 1025: the last of chunk 1 and the first two of chunk 2.
    EXPECT_TRUE(sent[1].record.maskBit(511));
    EXPECT_EQ(dataOf(sent[1].record, 512)[511], 0xF0);
    EXPECT_TRUE(sent[2].record.maskBit(0) && sent[2].record.maskBit(1) && !sent[2].record.maskBit(2));
    EXPECT_EQ(dataOf(sent[2].record, 2), (std::vector<quint8>{0xF1, 0xF2}));
    EXPECT_FALSE(sent[0].record.maskBit(0));
}

TEST_F(OutputLiveManagerTest, FlashingAlternatesAllUniversesTogether)
{
    m_preferences.setValue(OutputLiveManager::kHighlightModePreference, 1);
    selectFixtures({0, 1});
    highlightOn();
    // The rebuild on switching on ran the first tick: idle levels.
    for (const SentRecord &sent : m_tap.take())
        EXPECT_EQ(dataOf(sent.record, 11)[10] | dataOf(sent.record, 15)[14], 0x10);

    for (quint8 expected : {0xF0, 0x10, 0xF0}) {
        SCOPED_TRACE(int(expected));
        QMetaObject::invokeMethod(const_cast<QTimer *>(&m_manager->resendTimer()), "timeout");
        const auto sent = m_tap.take();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(dataOf(sent[0].record, 11)[10], expected);
        EXPECT_EQ(dataOf(sent[1].record, 15)[14], expected);
    }
}

TEST_F(OutputLiveManagerTest, DeselectingBlanksAfterTheRebuildTimer)
{
    selectFixtures({0, 3});
    highlightOn();
    m_tap.take();

    // Selection changes of other kinds do not start the timer.
    IdChangeSet other;
    other.bitsOf(30).resize(1, true);
    m_manager->selectionChanged(IdChangeSet(), other);
    EXPECT_FALSE(m_manager->rebuildTimer().isActive());

    selectFixtures({});
    IdChangeSet deselected;
    deselected.bitsOf(TanselSelectionManager::kFixtureKind).resize(4, true);
    m_manager->selectionChanged(deselected, IdChangeSet());
    EXPECT_TRUE(m_manager->rebuildTimer().isActive());
    EXPECT_TRUE(m_tap.take().empty()); // nothing before the timer fires

    QMetaObject::invokeMethod(const_cast<QTimer *>(&m_manager->rebuildTimer()), "timeout");
    const auto sent = m_tap.take();
    ASSERT_EQ(sent.size(), 4u); // one per chunk: 1 + 3
    for (const SentRecord &blank : sent) {
        for (int channel = 0; channel < LiveOutputRecord::kMaskChannels; ++channel)
            ASSERT_FALSE(blank.record.maskBit(channel));
        const std::vector<quint8> data = dataOf(blank.record, 512);
        EXPECT_TRUE(std::all_of(data.begin(), data.end(), [](quint8 b) { return b == 0; }));
    }
    EXPECT_TRUE(m_manager->universes().empty());
}

TEST_F(OutputLiveManagerTest, ChangedUniverseLosesItsEntryWithoutBlank)
{
    selectFixtures({0, 1});
    highlightOn();
    m_tap.take();

    Archive::ChangeSet changes;
    changes.insert(Archive::ArrayObjectChange{Archive::ObjectId(kSmallUniverse), {}, {}});
    m_manager->universesChanged(
        Archive::ArrayChangeSignal(m_db, Universe::kArrayId, std::make_shared<const Archive::ChangeSet>(changes)));
    EXPECT_EQ(m_manager->universes().count(kSmallUniverse), 0u);
    EXPECT_TRUE(m_tap.take().empty());

    // Switching Highlight off blanks what is left and empties the map.
    OutputLiveManager::highlightAction->setChecked(false);
    const auto sent = m_tap.take();
    EXPECT_TRUE(sent.empty()); // released: queued records are dropped
    EXPECT_TRUE(m_manager->universes().empty());
}
