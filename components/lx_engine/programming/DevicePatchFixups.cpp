#include "components/lx_engine/programming/DevicePatchFixups.h"

#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/DaliInterface.h"
#include "components/lx_engine/output/EdmxPassThroughBus.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/QivControllerFixups.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"

#include <map>
#include <vector>

namespace {

// DALI interfaces kept their own patch, and had no universe, before this.
constexpr quint16 kDaliUniverses = 393;
constexpr quint8 kDaliGatewayType = 106;
constexpr qint32 kNone = -1;

// The DMX universes that a controller's buses 1 and 2 send to: for a type-1
// controller those of DMX ports 0 and 1, for a type-3 controller its DMX
// universe on bus 1; -1 where there is none. Where several qualify, the last
// in array order wins.
struct PortUniverses
{
    qint32 port1 = kNone;
    qint32 port2 = kNone;
};

PortUniverses portUniversesOf(quint32 controllerNumber, quint8 controllerType, Archive::DatabaseId databaseId)
{
    PortUniverses ports;
    Archive::ArrayIterator<Universe> universes = Archive::arrayIterator(Universe::kArrayId, databaseId);
    while (universes.next()) {
        if (universes->controllerId() != qint32(controllerNumber) || universes->kind() != UniverseKind::Dmx)
            continue;
        const auto number = qint32(universes.current()->objectId());
        if (controllerType == 1) {
            const quint16 port = universes->address().universeNumber(databaseId);
            if (port == 0)
                ports.port1 = number;
            else if (port == 1)
                ports.port2 = number;
        } else if (controllerType == 3) {
            ports.port1 = number;
        }
    }
    return ports;
}

} // namespace

void fixupPassThroughBuses(quint16 storedVersion, Archive::DatabaseId databaseId, const LegacyStreamedData &legacy,
                           LoadFixupPrompts &prompts)
{
    fixupQivControllerAssignments(storedVersion, databaseId, legacy, prompts);

    for (const auto &[controllerNumber, buses] : legacy.passThroughBuses) {
        auto controller = Archive::editObject<Controller>(controllerNumber, databaseId);
        if (!controller)
            continue;
        const PortUniverses ports = portUniversesOf(controllerNumber, controller->controllerType(), databaseId);

        std::vector<Archive::ObjectId> created;
        for (const auto &[busNumber, stored] : buses) {
            EdmxPassThroughBus bus;
            bus.setUserObjectId(UserObjectId(quint32(busNumber), stored.name()));
            bus.setSourceProtocol(stored.sourceProtocol());
            bus.setSourceUniverse(stored.sourceUniverse());
            bus.setLossTimeout(stored.lossTimeout());
            for (const quint32 universe : stored.outputUniverses())
                bus.addOutputUniverse(universe);
            const qint32 portUniverse = busNumber == 1 ? ports.port1 : ports.port2;
            if (portUniverse != kNone)
                bus.addOutputUniverse(quint32(portUniverse));

            Archive::ObjectId number = Archive::kAnyObject;
            Archive::createObject(EdmxPassThroughBus::kArrayId, number, Archive::ObjectPtr<EdmxPassThroughBus>::make(bus),
                                  databaseId);
            created.push_back(number);
        }

        // The bus set holds exactly the new buses. The project's bus array
        // has as many numbers as the set has bits.
        for (int bit = 0; bit < Controller::kExtraFlagCount; ++bit)
            controller->setExtraFlag(bit, false);
        for (const Archive::ObjectId number : created)
            controller->setExtraFlag(int(number), true);
    }
}

void fixupDaliUniverses(quint16 storedVersion, Archive::DatabaseId databaseId, const LegacyStreamedData &legacy)
{
    if (storedVersion >= kDaliUniverses)
        return;

    // DALI interface -> the controller it hangs off, directly or through a
    // DALI gateway.
    std::map<qint32, qint32> owners;
    Archive::ArrayIterator<Controller> controllers = Archive::arrayIterator(Controller::kArrayId, databaseId);
    while (controllers.next()) {
        if (controllers->controllerType() == 3 && controllers->daliInterfaceId() != kNone)
            owners[controllers->daliInterfaceId()] = qint32(controllers.current()->objectId());
    }
    Archive::ArrayIterator<RemoteDevice> devices = Archive::arrayIterator(RemoteDevice::kArrayId, databaseId);
    while (devices.next()) {
        if (devices->type() == kDaliGatewayType && devices->daliInterface(0) != kNone)
            owners[devices->daliInterface(0)] = devices->controller();
    }

    // DALI interface -> its universe.
    std::map<quint32, Archive::ObjectId> daliUniverses;
    Archive::ArrayIterator<Universe> universes = Archive::arrayIterator(Universe::kArrayId, databaseId);
    while (universes.next()) {
        if (universes->kind() == UniverseKind::Dali)
            daliUniverses[universes->address().number] = universes.current()->objectId();
    }

    Archive::ArrayIterator<DaliInterface> interfaces = Archive::arrayIterator(DaliInterface::kArrayId, databaseId);
    while (interfaces.next()) {
        const Archive::ObjectId interfaceNumber = interfaces.current()->objectId();

        // The old patch: the first element of each listed fixture at its
        // position (empty positions count too).
        std::vector<PatchRecord> records;
        if (const auto patch = legacy.daliPatches.find(interfaceNumber); patch != legacy.daliPatches.end()) {
            quint16 position = 0;
            for (const LegacyStreamedData::DaliPatchEntry &entry : patch->second) {
                if (entry.fixture != kNone) {
                    const auto fixture = Archive::getObject<Fixture>(Archive::ObjectId(entry.fixture), databaseId);
                    if (fixture && !fixture->elementIds().empty())
                        records.push_back(PatchRecord{fixture->elementIds().front(), quint32(entry.value), position, 1});
                }
                ++position;
            }
        }

        const auto existing = daliUniverses.find(interfaceNumber);
        if (existing == daliUniverses.end()) {
            const auto owner = owners.find(qint32(interfaceNumber));
            Universe universe(owner == owners.end() ? kNone : owner->second,
                              UniverseAddress{UniverseKind::Dali, interfaceNumber, 0});
            for (const PatchRecord &record : records)
                universe.addPatchRecord(record);
            Archive::ObjectId number = Archive::kAnyObject;
            Archive::createObject(Universe::kArrayId, number, Archive::ObjectPtr<Universe>::make(universe), databaseId);
            continue;
        }

        const auto current = Archive::getObjectInContext<Universe>(existing->second, databaseId);
        if (!current)
            continue;
        bool changes = false;
        for (const PatchRecord &record : records) {
            if (current->patch().count(record) == 0)
                changes = true;
        }
        if (!changes)
            continue;
        auto edited = Archive::editObject<Universe>(existing->second, databaseId);
        for (const PatchRecord &record : records)
            edited->addPatchRecord(record);
    }
}
