// The device and patch migrations: stored pass-through settings become bus
// objects wired to the controller's DMX universes, and DALI interfaces get
// their universes with the patch they kept themselves.

#include "components/lx_engine/programming/DevicePatchFixups.h"

#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/DaliInterface.h"
#include "components/lx_engine/output/EdmxPassThroughBus.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/FixtureModelElement.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/Composition.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/LoadFixupPrompts.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayIterator.h"

#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

class RecordingPrompts : public LoadFixupPrompts
{
public:
    void showCritical(const QString &title, const QString &) override { titles.push_back(title); }
    std::optional<FontChoice> chooseMissingFont(const QString &, const QString &) override { return std::nullopt; }

    std::vector<QString> titles;
};

EdmxPassThroughBus storedBus(const QString &name, quint8 protocol, quint16 universe, quint16 lossTimeout,
                             const std::vector<quint32> &outputs = {})
{
    EdmxPassThroughBus bus;
    bus.setName(name);
    bus.setSourceProtocol(protocol);
    bus.setSourceUniverse(universe);
    bus.setLossTimeout(lossTimeout);
    for (const quint32 output : outputs)
        bus.addOutputUniverse(output);
    return bus;
}

class DevicePatchFixups : public FixupTestDatabase
{
protected:
    quint32 addController(quint8 type, Archive::ObjectId id)
    {
        Controller controller;
        controller.setType(type);
        return add(controller, id);
    }

    quint32 addUniverse(qint32 controller, quint16 kind, quint32 number, Archive::ObjectId id = Archive::kAnyObject)
    {
        return add(Universe(controller, UniverseAddress{kind, number, 0}), id);
    }

    // The buses of the committed database, by object number.
    std::map<quint32, Archive::ConstObjectPtr<EdmxPassThroughBus>> buses() const
    {
        std::map<quint32, Archive::ConstObjectPtr<EdmxPassThroughBus>> result;
        Archive::ArrayIterator<EdmxPassThroughBus> it = Archive::arrayIterator(EdmxPassThroughBus::kArrayId, m_db);
        while (it.next())
            result[it.current()->objectId()] = it.current();
        return result;
    }

    // The object numbers in the controller's bus set.
    std::set<quint32> busSet(quint32 controller) const
    {
        std::set<quint32> result;
        const auto &flags = get<Controller>(controller)->extraFlags();
        for (std::size_t i = 0; i < flags.size(); ++i) {
            if (flags.test(i))
                result.insert(quint32(i));
        }
        return result;
    }

    // The bus of `controller` with user number `number`, found through the
    // controller's bus set.
    Archive::ConstObjectPtr<EdmxPassThroughBus> busOf(quint32 controller, quint32 number) const
    {
        for (const quint32 id : busSet(controller)) {
            const auto bus = get<EdmxPassThroughBus>(id);
            if (bus && bus->number() == number)
                return bus;
        }
        return {};
    }

    LegacyStreamedData m_legacy;
    RecordingPrompts m_prompts;
};

TEST_F(DevicePatchFixups, StoredBusesBecomeBusObjectsOnTheControllersPorts)
{
    const quint32 typeA = addController(1, 1);
    const quint32 typeC = addController(3, 2);
    const quint32 typeB = addController(2, 3);
    // A bus set that only the stored buses may fill.
    inTransaction([&] { Archive::editObject<Controller>(typeA, m_db)->setExtraFlag(7000, true); });

    const quint32 port0 = addUniverse(qint32(typeA), UniverseKind::Dmx, 0);
    addUniverse(qint32(typeA), UniverseKind::ArtNet, 1); // not DMX
    const quint32 port1 = addUniverse(qint32(typeA), UniverseKind::Dmx, 1);
    addUniverse(qint32(typeA), UniverseKind::Dmx, 2); // no bus of its own
    addUniverse(qint32(typeB), UniverseKind::Dmx, 0);
    addUniverse(qint32(typeC), UniverseKind::Dmx, 0);
    const quint32 lastOfC = addUniverse(qint32(typeC), UniverseKind::Dmx, 1);

    m_legacy.passThroughBuses[typeA][1] = storedBus(QStringLiteral("In 1"), EdmxPassThroughBus::kProtocolArtNet, 4, 9);
    // Already sends to its port universe: listed once.
    m_legacy.passThroughBuses[typeA][2] = storedBus(QStringLiteral("In 2"), EdmxPassThroughBus::kProtocolSacn, 5, 9,
                                                    {77, port1});
    m_legacy.passThroughBuses[typeC][1] = storedBus(QString(), EdmxPassThroughBus::kProtocolSacn, 6, 0);
    m_legacy.passThroughBuses[typeC][2] = storedBus(QString(), EdmxPassThroughBus::kProtocolSacn, 7, 0);
    m_legacy.passThroughBuses[typeB][1] = storedBus(QString(), EdmxPassThroughBus::kProtocolArtNet, 8, 0);
    m_legacy.passThroughBuses[40][1] = storedBus(QString(), EdmxPassThroughBus::kProtocolArtNet, 9, 0); // no controller

    inTransaction([&] { fixupPassThroughBuses(690, m_db, m_legacy, m_prompts); });

    EXPECT_EQ(buses().size(), 5u);
    EXPECT_EQ(busSet(typeA).size(), 2u);
    EXPECT_EQ(busSet(typeC).size(), 2u);
    EXPECT_EQ(busSet(typeB).size(), 1u);

    const auto a1 = busOf(typeA, 1);
    ASSERT_TRUE(a1);
    EXPECT_EQ(a1->name(), QStringLiteral("In 1"));
    EXPECT_EQ(a1->sourceProtocol(), EdmxPassThroughBus::kProtocolArtNet);
    EXPECT_EQ(a1->sourceUniverse(), 4);
    EXPECT_EQ(a1->lossTimeout(), 9);
    EXPECT_EQ(a1->outputUniverses(), std::vector<quint32>{port0});
    const auto a2 = busOf(typeA, 2);
    ASSERT_TRUE(a2);
    EXPECT_EQ(a2->sourceProtocol(), EdmxPassThroughBus::kProtocolSacn);
    EXPECT_EQ(a2->outputUniverses(), (std::vector<quint32>{77, port1}));

    // A type-3 controller sends its bus 1 to its DMX universe visited last;
    // it has no port for a bus 2.
    ASSERT_TRUE(busOf(typeC, 1) && busOf(typeC, 2));
    EXPECT_EQ(busOf(typeC, 1)->outputUniverses(), std::vector<quint32>{lastOfC});
    EXPECT_TRUE(busOf(typeC, 2)->outputUniverses().empty());
    // Other types get no output universe.
    ASSERT_TRUE(busOf(typeB, 1));
    EXPECT_TRUE(busOf(typeB, 1)->outputUniverses().empty());
}

TEST_F(DevicePatchFixups, RefusedStationConversionCreatesNoBuses)
{
    const quint32 owner = addController(1, 1);
    const quint32 station = addController(8, 2);
    m_legacy.touchStations[station].stationValue = owner;
    Composition composition;
    composition.setController(qint32(station));
    add(composition);
    m_legacy.passThroughBuses[owner][1] = storedBus(QString(), EdmxPassThroughBus::kProtocolArtNet, 1, 0);

    EXPECT_THROW(inTransaction([&] { fixupPassThroughBuses(617, m_db, m_legacy, m_prompts); }),
                 Archive::archive_exception);
    EXPECT_EQ(m_prompts.titles.size(), 1u);
    EXPECT_EQ(count(EdmxPassThroughBus::kArrayId), 0u);
    EXPECT_TRUE(busSet(owner).empty());
    EXPECT_TRUE(get<Controller>(station));
}

TEST_F(DevicePatchFixups, CurrentProjectIsLeftAsLoaded)
{
    const quint32 controller = addController(1, 1);
    inTransaction([&] { Archive::editObject<Controller>(controller, m_db)->setExtraFlag(3, true); });
    add(DaliInterface(), 4);

    inTransaction([&] {
        fixupPassThroughBuses(780, m_db, m_legacy, m_prompts);
        fixupDaliUniverses(780, m_db, m_legacy);
    });

    EXPECT_EQ(busSet(controller), std::set<quint32>{3});
    EXPECT_EQ(count(EdmxPassThroughBus::kArrayId), 0u);
    EXPECT_EQ(count(Universe::kArrayId), 0u);
    EXPECT_TRUE(m_prompts.titles.empty());
}

// ---- DALI universes ---------------------------------------------------------------------

class DaliUniverseFixups : public DevicePatchFixups
{
protected:
    static constexpr quint32 kOnController = 10; // interface of a type-3 controller
    static constexpr quint32 kOnGateway = 11;    // interface of a DALI gateway
    static constexpr quint32 kWithUniverse = 12; // has its universe already
    static constexpr quint32 kUnowned = 13;      // named only by a type-7 controller

    DaliUniverseFixups()
    {
        Controller touchPanel;
        touchPanel.setType(3);
        touchPanel.setDaliInterfaceId(qint32(kOnController));
        add(touchPanel, 2);
        Controller other;
        other.setType(7);
        other.setDaliInterfaceId(qint32(kUnowned));
        add(other, 3);
        RemoteDevice gateway(RDKey{106, 1});
        gateway.setDaliInterface(0, qint32(kOnGateway));
        gateway.setController(5);
        add(gateway);

        for (const quint32 id : {kOnController, kOnGateway, kWithUniverse, kUnowned})
            add(DaliInterface(), id);

        FixtureModel model;
        model.addElement(FixtureModelElement());
        model.addElement(FixtureModelElement());
        const quint32 modelId = add(model);
        for (const quint32 id : {5u, 7u}) {
            add(Fixture(), id);
            inTransaction([&] { Archive::editObject<Fixture>(id, m_db)->setModel(qint32(modelId), m_db); });
        }
        add(Fixture(), 8); // no elements

        Universe existing(9, UniverseAddress{UniverseKind::Dali, kWithUniverse, 0});
        existing.addPatchRecord(PatchRecord{firstElement(5), 256, 0, 1});
        m_existing = add(existing);
        // A universe of another protocol with the same number is no DALI
        // universe.
        addUniverse(-1, UniverseKind::Dmx, kUnowned);
    }

    quint32 firstElement(quint32 fixture) const { return get<Fixture>(fixture)->elementIds().front(); }

    // The DALI universe of `interfaceNumber`; there must be exactly one.
    Archive::ConstObjectPtr<Universe> daliUniverse(quint32 interfaceNumber) const
    {
        Archive::ConstObjectPtr<Universe> found;
        Archive::ArrayIterator<Universe> it = Archive::arrayIterator(Universe::kArrayId, m_db);
        while (it.next()) {
            if (it->kind() != UniverseKind::Dali || it->address().number != interfaceNumber)
                continue;
            EXPECT_FALSE(found) << "second universe of interface " << interfaceNumber;
            found = it.current();
        }
        return found;
    }

    quint32 m_existing = 0;
};

TEST_F(DaliUniverseFixups, EveryInterfaceGetsOneUniverseWithItsOldPatch)
{
    using Entry = LegacyStreamedData::DaliPatchEntry;
    m_legacy.daliPatches[kOnController] = {Entry{5, 1}, Entry{-1, 1}, Entry{7, 1}, Entry{8, 1}, Entry{99, 1}};
    // Goes into the existing universe; the record already there stays once.
    m_legacy.daliPatches[kWithUniverse] = {Entry{5, 256}, Entry{7, 300}};

    inTransaction([&] { fixupDaliUniverses(392, m_db, m_legacy); });

    const auto onController = daliUniverse(kOnController);
    ASSERT_TRUE(onController);
    EXPECT_EQ(onController->controllerId(), 2);
    const Universe::PatchSet expected{PatchRecord{firstElement(5), 1, 0, 1}, PatchRecord{firstElement(7), 1, 2, 1}};
    EXPECT_EQ(onController->patch(), expected);

    const auto onGateway = daliUniverse(kOnGateway);
    ASSERT_TRUE(onGateway);
    EXPECT_EQ(onGateway->controllerId(), 5);
    EXPECT_TRUE(onGateway->patch().empty());

    const auto unowned = daliUniverse(kUnowned);
    ASSERT_TRUE(unowned);
    EXPECT_EQ(unowned->controllerId(), -1);

    const auto withUniverse = daliUniverse(kWithUniverse);
    ASSERT_TRUE(withUniverse);
    EXPECT_EQ(withUniverse->objectId(), m_existing);
    EXPECT_EQ(withUniverse->controllerId(), 9);
    const Universe::PatchSet merged{PatchRecord{firstElement(5), 256, 0, 1}, PatchRecord{firstElement(7), 300, 1, 1}};
    EXPECT_EQ(withUniverse->patch(), merged);
    EXPECT_EQ(count(Universe::kArrayId), 5u);

    // A second run finds every universe in place and adds nothing.
    inTransaction([&] { fixupDaliUniverses(392, m_db, m_legacy); });
    EXPECT_EQ(count(Universe::kArrayId), 5u);
    EXPECT_EQ(daliUniverse(kOnController)->patch(), expected);
}

TEST_F(DaliUniverseFixups, RunsOnlyBeforeVersion393)
{
    m_legacy.daliPatches[kWithUniverse] = {LegacyStreamedData::DaliPatchEntry{7, 1}};
    inTransaction([&] { fixupDaliUniverses(393, m_db, m_legacy); });
    EXPECT_EQ(count(Universe::kArrayId), 2u);
    EXPECT_EQ(daliUniverse(kWithUniverse)->patch().size(), 1u);

    inTransaction([&] { fixupDaliUniverses(392, m_db, m_legacy); });
    EXPECT_EQ(count(Universe::kArrayId), 5u);
    EXPECT_EQ(daliUniverse(kWithUniverse)->patch().size(), 2u);
}

} // namespace
