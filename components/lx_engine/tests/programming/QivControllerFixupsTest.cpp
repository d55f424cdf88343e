// The QIV controller assignment check: stations stored as controllers become
// remote devices, triggers follow them, a project still using them as
// controllers is refused (and keeps nothing of the conversion), and the touch
// keys of triggers, conditions and actions are brought up to date by version.

#include "components/lx_engine/programming/QivControllerFixups.h"

#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/IoMInstance.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/Adjustment.h"
#include "components/lx_engine/programming/Composition.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/LoadFixupPrompts.h"
#include "components/lx_engine/programming/Timeline.h"
#include "components/lx_engine/programming/Trigger.h"
#include "components/lx_engine/programming/TriggerAction.h"
#include "components/lx_engine/programming/TriggerCondition.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayIterator.h"

#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// Records the notices; the font question never comes up here.
class RecordingPrompts : public LoadFixupPrompts
{
public:
    void showCritical(const QString &title, const QString &text) override { shown.emplace_back(title, text); }
    std::optional<FontChoice> chooseMissingFont(const QString &, const QString &) override { return std::nullopt; }

    std::vector<std::pair<QString, QString>> shown;
};

constexpr qint32 kTouchButtonCondition = TriggerConditionData::kTouchButtonPressed;
constexpr qint32 kSetTouchControlValue = TriggerActionData::kSetTouchControlValue;

class QivControllerFixups : public FixupTestDatabase
{
protected:
    quint32 addController(quint8 type, quint32 userNumber, const QString &name = QString(),
                          Archive::ObjectId id = Archive::kAnyObject)
    {
        Controller controller;
        controller.setType(type);
        controller.setUserObjectId(UserObjectId(userNumber, name));
        return add(controller, id);
    }

    // A trigger with one condition and the given actions, each naming the
    // trigger back. Answers (trigger, condition).
    std::pair<quint32, quint32> addTrigger(qint32 kind, qint32 controller, qint32 testConditionsOn, RDKey source,
                                           RDKey conditionSource, const std::vector<quint32> &actions)
    {
        TriggerCondition condition;
        condition.data().setType(kTouchButtonCondition);
        condition.data().setSource(conditionSource);
        const quint32 conditionNumber = add(condition);

        Trigger trigger;
        trigger.data().setType(kind);
        trigger.data().setController(controller);
        trigger.data().setTestConditionsOn(testConditionsOn);
        trigger.data().setSource(source);
        trigger.setConditionNumbers({qint32(conditionNumber)});
        std::vector<qint32> actionNumbers;
        for (const quint32 action : actions)
            actionNumbers.push_back(qint32(action));
        trigger.setActionNumbers(actionNumbers);
        const quint32 triggerNumber = add(trigger);

        inTransaction([&] {
            Archive::editObject<TriggerCondition>(conditionNumber, m_db)->setTriggerNumber(qint32(triggerNumber));
            for (const quint32 action : actions)
                Archive::editObject<TriggerAction>(action, m_db)->setTriggerNumber(qint32(triggerNumber));
        });
        return {triggerNumber, conditionNumber};
    }

    quint32 addAction(qint32 kind, qint32 controller, RDKey target)
    {
        TriggerAction action;
        action.data().setType(kind);
        action.data().setController(controller);
        action.data().setTarget(target);
        return add(action);
    }

    void run(quint16 version)
    {
        inTransaction([&] { fixupQivControllerAssignments(version, m_db, m_legacy, m_prompts); });
    }

    LegacyStreamedData::TouchStationSettings &station(quint32 controllerNumber, qint32 owner)
    {
        auto &entry = m_legacy.touchStations[controllerNumber];
        entry.stationValue = quint32(owner);
        return entry;
    }

    LegacyStreamedData m_legacy;
    RecordingPrompts m_prompts;
};

TEST_F(QivControllerFixups, StationOfVersion617BecomesADeviceOfItsOwner)
{
    const quint32 owner = addController(1, 1, QStringLiteral("Owner"));
    const quint32 stationNumber = addController(8, 0x105, QStringLiteral("Hall panel"));
    inTransaction([&] {
        Archive::editObject<Controller>(stationNumber, m_db)->setSerialNumber(0, QStringLiteral("QIV-0042"));
    });
    auto &settings = station(stationNumber, qint32(owner));
    settings.lastValue = 0x11223344;
    settings.screenBrightness = 70;
    settings.screenInactiveBrightness = 20;
    settings.screenInactiveTimeout = 30;
    settings.screenOffTimeout = 600;
    settings.screenAutoBrightness = 0;
    settings.screenWakeOnProximity = 1;

    const quint32 touchAction = addAction(kSetTouchControlValue, qint32(stationNumber), RDKey{255, 0});
    const quint32 timelineAction = addAction(TriggerActionData::kStartTimeline, qint32(stationNumber), RDKey{});
    const quint32 elsewhere = addAction(kSetTouchControlValue, qint32(owner), RDKey{255, 6});
    const auto [onStation, stationCondition] = addTrigger(TriggerData::Soft, qint32(stationNumber),
                                                          qint32(stationNumber), RDKey{}, RDKey{255, 0},
                                                          {touchAction, timelineAction, elsewhere});
    const auto [anywhere, anywhereCondition] = addTrigger(TriggerData::Soft, TriggerData::kAllControllers,
                                                          TriggerData::kLocalController, RDKey{}, RDKey{7, 7}, {});

    run(617);

    EXPECT_TRUE(m_prompts.shown.empty());
    EXPECT_FALSE(get<Controller>(stationNumber));
    EXPECT_TRUE(get<Controller>(owner));
    ASSERT_EQ(count(RemoteDevice::kArrayId), 1u);
    Archive::ArrayIterator<RemoteDevice> devices = Archive::arrayIterator(RemoteDevice::kArrayId, m_db);
    ASSERT_TRUE(devices.next());
    const RemoteDevice &device = *devices;
    EXPECT_EQ(device.key(), (RDKey{117, 5})); // the low byte of the user number
    EXPECT_EQ(device.controller(), qint32(owner));
    EXPECT_EQ(device.name(), QStringLiteral("Hall panel"));
    EXPECT_EQ(device.serialNumber(0), QStringLiteral("QIV-0042"));
    EXPECT_EQ(quint32(device.interfaceConfiguration()), 0x11223344u);
    EXPECT_EQ(device.brightness(), 70);
    EXPECT_EQ(device.inactiveBrightness(), 20);
    EXPECT_EQ(device.inactiveTimeout(), 30u);
    EXPECT_EQ(device.offTimeout(), 600u);
    EXPECT_FALSE(device.autoBrightness());
    EXPECT_TRUE(device.wakeOnProximity());

    // The trigger runs and tests its conditions on the owner; its touch
    // condition and touch action address the new device.
    const auto trigger = get<Trigger>(onStation);
    EXPECT_EQ(trigger->data().controller(), qint32(owner));
    EXPECT_EQ(trigger->data().testConditionsOn(), qint32(owner));
    EXPECT_EQ(get<TriggerCondition>(stationCondition)->data().source(), (RDKey{117, 5}));
    EXPECT_EQ(get<TriggerAction>(touchAction)->data().target(), (RDKey{117, 5}));
    EXPECT_EQ(get<TriggerAction>(touchAction)->data().controller(), TriggerData::kDeviceOwner);
    EXPECT_EQ(get<TriggerAction>(timelineAction)->data().controller(), qint32(owner));
    // An action on another controller only gets the later own-device key.
    EXPECT_EQ(get<TriggerAction>(elsewhere)->data().controller(), qint32(owner));
    EXPECT_EQ(get<TriggerAction>(elsewhere)->data().target(), (RDKey{100, 6}));

    // Every touch condition gets the "no device" key when its trigger tests
    // on no converted station; testing on the local controller keeps it.
    EXPECT_EQ(get<TriggerCondition>(anywhereCondition)->data().source(), (RDKey{255, 1}));
    EXPECT_EQ(get<Trigger>(anywhere)->data().controller(), TriggerData::kAllControllers);
}

TEST_F(QivControllerFixups, EntriesThatCannotBeConvertedAreLeftAlone)
{
    const quint32 owner = addController(1, 1);
    const quint32 keptStation = addController(6, 2);
    const quint32 notAStation = addController(3, 3);
    station(keptStation, -1);
    station(notAStation, qint32(owner));
    station(40, qint32(owner)); // names no controller

    run(617);

    EXPECT_TRUE(get<Controller>(keptStation));
    EXPECT_TRUE(get<Controller>(notAStation));
    EXPECT_EQ(count(Controller::kArrayId), 3u);
    EXPECT_EQ(count(RemoteDevice::kArrayId), 0u);
    EXPECT_TRUE(m_prompts.shown.empty());
}

// ---- Refusal ------------------------------------------------------------------------

struct RefusalCase
{
    const char *name;
    // Adds what uses the station (controller number given) as a controller.
    std::function<void(FixupTestDatabase &, qint32)> use;
    QString lines;
};

Timeline timelineTargeting(FixOrGroupKey key)
{
    Timeline timeline;
    timeline.setLength(10000);
    Timeline::ChangeSet changes;
    TimelineEl content;
    content.linkedRows.insert(key);
    timeline.addElement(content, 0, 1000, 0, 0, -1, -1, changes);
    return timeline;
}

class QivControllerRefusal : public QivControllerFixups, public ::testing::WithParamInterface<RefusalCase>
{
public:
    // The hooks of FixupTestDatabase are protected; the table reaches them
    // through these.
    template <class T>
    static void addTo(FixupTestDatabase &database, const T &object)
    {
        static_cast<QivControllerRefusal &>(database).add(object);
    }
};

Adjustment adjustmentOn(qint32 controller)
{
    Adjustment adjustment;
    adjustment.setController(controller);
    return adjustment;
}

Composition compositionOn(qint32 controller)
{
    Composition composition;
    composition.setController(controller);
    return composition;
}

const std::vector<RefusalCase> &refusalCases()
{
    using Db = FixupTestDatabase;
    static const std::vector<RefusalCase> cases{
        {"Composition", [](Db &db, qint32 c) { QivControllerRefusal::addTo(db, compositionOn(c)); },
         QStringLiteral("Composition\n")},
        {"TwoAdjustments",
         [](Db &db, qint32 c) {
             QivControllerRefusal::addTo(db, adjustmentOn(c));
             QivControllerRefusal::addTo(db, adjustmentOn(-1));
             QivControllerRefusal::addTo(db, adjustmentOn(c));
         },
         QStringLiteral("Adjustment\nAdjustment\n")},
        {"IoModuleInstance",
         [](Db &db, qint32 c) {
             IoMInstance instance;
             instance.setSecondValue(c);
             QivControllerRefusal::addTo(db, instance);
         },
         QStringLiteral("IO Module Instance\n")},
        {"Universe",
         [](Db &db, qint32 c) {
             QivControllerRefusal::addTo(db, Universe(c, UniverseAddress{UniverseKind::Dmx, 0, 0}));
         },
         QStringLiteral("Universe\n")},
        // However many timelines use it, one line; a target of another kind
        // with the same number is no use.
        {"TwoTimelinesOneLine",
         [](Db &db, qint32 c) {
             QivControllerRefusal::addTo(db, timelineTargeting(FixOrGroupKey(16, quint16(c))));
             QivControllerRefusal::addTo(db, timelineTargeting(FixOrGroupKey(13, quint16(c))));
             QivControllerRefusal::addTo(db, timelineTargeting(FixOrGroupKey(15, quint16(c))));
         },
         QStringLiteral("Timeline\n")},
        {"AreasInTheirOrder",
         [](Db &db, qint32 c) {
             QivControllerRefusal::addTo(db, timelineTargeting(FixOrGroupKey(14, quint16(c))));
             QivControllerRefusal::addTo(db, Universe(c, UniverseAddress{UniverseKind::Dmx, 1, 0}));
             QivControllerRefusal::addTo(db, compositionOn(c));
             QivControllerRefusal::addTo(db, adjustmentOn(c));
         },
         QStringLiteral("Adjustment\nComposition\nUniverse\nTimeline\n")},
    };
    return cases;
}

TEST_P(QivControllerRefusal, ListsTheAreasAndLeavesTheDatabaseAsLoaded)
{
    const quint32 owner = addController(1, 1);
    const quint32 stationNumber = addController(9, 7, QStringLiteral("Lobby"));
    station(stationNumber, qint32(owner));
    const quint32 action = addAction(kSetTouchControlValue, qint32(stationNumber), RDKey{255, 0});
    const auto [trigger, condition] =
        addTrigger(TriggerData::TouchButtonEvent, qint32(stationNumber), qint32(stationNumber), RDKey{},
                   RDKey{255, 0}, {action});
    GetParam().use(*this, qint32(stationNumber));

    try {
        run(617);
        FAIL() << "the project was not refused";
    } catch (const Archive::archive_exception &error) {
        EXPECT_EQ(error.code(), Archive::archive_exception::kArrayLoadError);
        EXPECT_EQ(error.databaseId(), m_db);
        EXPECT_EQ(error.arrayId(), Archive::kNoArray);
        EXPECT_EQ(error.objectId(), Archive::kNoObject);
    }

    ASSERT_EQ(m_prompts.shown.size(), 1u);
    EXPECT_EQ(m_prompts.shown[0].first, QStringLiteral("Unsupported controller assignment"));
    EXPECT_EQ(m_prompts.shown[0].second,
              QStringLiteral("This project contains QIV devices that have been set as controllers in the "
                             "following areas: \n\n")
                  + GetParam().lines
                  + QStringLiteral("\nPlease contact support if you need to continue using this project."));

    // Nothing of the conversion remains.
    EXPECT_TRUE(get<Controller>(stationNumber));
    EXPECT_EQ(count(RemoteDevice::kArrayId), 0u);
    EXPECT_EQ(get<Trigger>(trigger)->data().controller(), qint32(stationNumber));
    EXPECT_EQ(get<Trigger>(trigger)->data().source(), RDKey{});
    EXPECT_EQ(get<TriggerCondition>(condition)->data().source(), (RDKey{255, 0}));
    EXPECT_EQ(get<TriggerAction>(action)->data().controller(), qint32(stationNumber));
    EXPECT_EQ(get<TriggerAction>(action)->data().target(), (RDKey{255, 0}));
}

INSTANTIATE_TEST_SUITE_P(Uses, QivControllerRefusal, ::testing::ValuesIn(refusalCases()),
                         [](const ::testing::TestParamInfo<RefusalCase> &info) { return info.param.name; });

// ---- Touch keys by version -----------------------------------------------------------

struct KeyCase
{
    quint16 version;
    bool stations; // the station map names a convertible station
    bool stationConverted;
    RDKey temperatureSource;
    qint32 temperatureTestOn;
    RDKey temperatureCondition;
    qint32 onDeviceController; // touch action on a station device
    RDKey unaddressedTarget;   // touch action without a device
    RDKey touchSource;
    RDKey touchCondition;
};

void PrintTo(const KeyCase &c, std::ostream *out)
{
    *out << "version " << c.version << (c.stations ? " with stations" : "");
}

class QivTouchKeys : public QivControllerFixups, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(QivTouchKeys, FollowTheVersion)
{
    const KeyCase &c = GetParam();
    const quint32 owner = addController(1, 1, QString(), 1);
    const quint32 stationNumber = addController(6, 4, QString(), 4);
    if (c.stations)
        station(stationNumber, qint32(owner));
    const quint32 onDevice = addAction(kSetTouchControlValue, qint32(owner), RDKey{116, 4});
    const quint32 unaddressed = addAction(TriggerActionData::kSetTouchPage, qint32(owner), RDKey{255, 2});
    const quint32 anyController = addAction(kSetTouchControlValue, TriggerData::kAllControllers, RDKey{255, 1});
    const auto [temperature, temperatureCondition] =
        addTrigger(TriggerData::Temperature, qint32(owner), TriggerData::kDeviceOwner, RDKey{}, RDKey{255, 3},
                   {onDevice, unaddressed});
    const auto [touch, touchCondition] = addTrigger(TriggerData::TouchButtonEvent, TriggerData::kAllControllers,
                                                    TriggerData::kLocalController, RDKey{9, 9}, RDKey{255, 5},
                                                    {anyController});

    run(c.version);

    EXPECT_EQ(bool(get<Controller>(stationNumber)), !c.stationConverted);
    EXPECT_EQ(get<Trigger>(temperature)->data().source(), c.temperatureSource);
    EXPECT_EQ(get<Trigger>(temperature)->data().testConditionsOn(), c.temperatureTestOn);
    EXPECT_EQ(get<TriggerCondition>(temperatureCondition)->data().source(), c.temperatureCondition);
    EXPECT_EQ(get<TriggerAction>(onDevice)->data().controller(), c.onDeviceController);
    EXPECT_EQ(get<TriggerAction>(onDevice)->data().target(), (RDKey{116, 4}));
    EXPECT_EQ(get<TriggerAction>(unaddressed)->data().target(), c.unaddressedTarget);
    EXPECT_EQ(get<Trigger>(touch)->data().source(), c.touchSource);
    EXPECT_EQ(get<TriggerCondition>(touchCondition)->data().source(), c.touchCondition);
    // Actions that may run on any controller keep "no device".
    EXPECT_EQ(get<TriggerAction>(anyController)->data().target(), (RDKey{255, 1}));
    EXPECT_TRUE(m_prompts.shown.empty());
}

constexpr RDKey kNoKey{};

INSTANTIATE_TEST_SUITE_P(
    Versions, QivTouchKeys,
    ::testing::Values(
        // Before 618: touch keys without a device name the own device.
        KeyCase{617, false, false, {100, 1}, -3, {100, 3}, 1, {100, 2}, {255, 1}, {255, 5}},
        // ... also after a conversion, which first gives touch conditions
        // the key {255, 1}.
        KeyCase{617, true, true, {100, 1}, -3, {100, 1}, 1, {100, 2}, {255, 1}, {255, 1}},
        // 618 to 620: the Temperature source, the device-owner test and
        // actions on a station device change; stations are never converted.
        KeyCase{618, true, false, {100, 1}, -6, {255, 3}, -3, {255, 2}, {9, 9}, {255, 5}},
        KeyCase{619, true, false, {100, 1}, -6, {255, 3}, -3, {255, 2}, {9, 9}, {255, 5}},
        KeyCase{620, false, false, {100, 1}, -6, {255, 3}, -3, {255, 2}, {9, 9}, {255, 5}},
        KeyCase{621, true, false, kNoKey, -3, {255, 3}, 1, {255, 2}, {9, 9}, {255, 5}},
        KeyCase{780, false, false, kNoKey, -3, {255, 3}, 1, {255, 2}, {9, 9}, {255, 5}}));

} // namespace
