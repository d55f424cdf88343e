#pragma once

// Lookups by key in the where-used index: which object carries a serial
// number, a device number, a KiNET number or address, a universe address, a
// user number, a UUID or an RDM UID, and which universes a remote device or
// a KiNET power supply outputs. Each lookup is one ordered-index search (the
// universe sets one search per port, device or supply); none walks the
// project and none changes a record.
//
// Views and results follow UsageQueries.h: the calling thread's view unless
// a comment says "committed"; nothing found gives -1, (-1, -1) or false,
// never an exception. Universe sets are new sets of kUniverseBitsetSize bits
// (one bit per universe object number) owned by the caller.
//
// Thread: any. Database errors (archive_exception) pass through unchanged.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "components/lx_engine/output/NodeKey.h"
#include "components/lx_engine/output/ThirdPartyDevices.h"
#include "components/lx_engine/output/UniverseAddress.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

namespace UsageTracker {

// Bits of the universe sets built here (universe object numbers).
inline constexpr std::size_t kUniverseBitsetSize = 10500;

// ---- Serial numbers (in context; (object, replication) or (-1, -1)) ----

// Case-sensitive: "ab12" and "AB12" are different serials. An empty serial
// is never recorded, so it finds nothing.
LX_ENGINE_EXPORT SerialEntry findControllerBySerial(quint8 type, const QString &serial);
LX_ENGINE_EXPORT SerialEntry findRemoteDeviceBySerial(quint8 type, const QString &serial);
LX_ENGINE_EXPORT SerialEntry findThirdPartyDeviceBySerial(ThirdPartyDevices::HardwareType type, const QString &serial);
// False without a lookup for a key of another maker's type or of a code
// that is not a controller type (1 to 10); otherwise true when the serial
// index knows the controller and its replication.
LX_ENGINE_EXPORT bool isKnownController(const NodeKey &key);

// ---- Device numbers ----

// The remote device of that type and device number; -1.
LX_ENGINE_EXPORT qint32 findRemoteDeviceByNumber(quint8 type, quint8 number);
// Whether a remote device / another maker's device has them (committed).
LX_ENGINE_EXPORT bool isRemoteDeviceNumberUsed(quint8 type, quint8 number);
LX_ENGINE_EXPORT bool isThirdPartyDeviceNumberUsed(quint16 type, quint16 number);

// ---- KiNET power supplies (in context) ----

// The supply with that user number / address; -1.
LX_ENGINE_EXPORT qint32 findKinetPowerSupplyByNumber(quint32 number);
LX_ENGINE_EXPORT qint32 findKinetPowerSupplyByAddress(quint32 address);
// False for address 0 (never recorded); otherwise whether a supply has it.
LX_ENGINE_EXPORT bool isKinetAddressUsed(quint32 address);
// The universe patched to port `port` of the supply; -1.
LX_ENGINE_EXPORT qint32 kinetPortUniverse(qint32 supply, quint16 port);
// The universes patched to any port of any set supply (supplies read
// committed; an absent one adds nothing).
LX_ENGINE_EXPORT UsageBitset kinetPowerSupplyUniverses(const UsageBitset &supplies);

// ---- Universes (in context unless marked) ----

// The universe recorded for (owner, address); -1.
LX_ENGINE_EXPORT qint32 findUniverse(qint32 owner, const UniverseAddress &address);
// The DALI universe (kind 512) patched to the DALI interface; -1.
LX_ENGINE_EXPORT qint32 mappedUniverse(qint32 daliInterface);
// Whether the address is taken for the owner: by universe number for kinds
// 1, 2, 4, 16 and 1024 (number 0xFFFF never is), by owner for kind 32, by
// the address's number for kinds 64 and 512; false for every other kind
// (KiNET and Yox included).
LX_ENGINE_EXPORT bool isUniverseKeyUsed(qint32 owner, const UniverseAddress &address);
// The universes patched to a remote device (read in context): Wuk DMX
// (types 101 to 103 and 119), DALI (106, 115: each port's interface) or Yox
// (109, 110, 114: the DMX or SPI table by the device's output protocol).
LX_ENGINE_EXPORT UsageBitset remoteDeviceUniverses(qint32 device);
// The union over every set bit / every member.
LX_ENGINE_EXPORT UsageBitset universesOfRemoteDevices(const UsageBitset &devices);
LX_ENGINE_EXPORT UsageBitset universesOfRemoteDeviceSet(const ObjectNumberSet &devices);
// Sets the bits of the device's universes in the caller's set; the set is
// never grown: universes at or beyond its size are skipped and logged.
LX_ENGINE_EXPORT void addRemoteDeviceUniverses(qint32 device, UsageBitset &bits);
// Whether a universe is patched to the device (committed).
LX_ENGINE_EXPORT bool hasRemoteDeviceUniverse(qint32 device);
// Whether the device's universe belongs to `owner` (committed): for a DALI
// device the first port that has a universe decides; for a Yox device any
// of its universes.
LX_ENGINE_EXPORT bool isRemoteDeviceUniverseOwnedBy(qint32 device, qint32 owner);

// ---- User numbers ----

// The fixture with that user number; -1.
LX_ENGINE_EXPORT qint32 fixtureByUserNumber(quint32 number);
// The object after (before) `object` (or, from -1, the first or last) in
// user-number order, wrapping, among the fixtures (2), scenes (48) or
// stations (50); -1 when that index holds fewer than two objects and for
// any other array.
LX_ENGINE_EXPORT qint32 nextObjectByUserNumber(qint32 array, qint32 object);
LX_ENGINE_EXPORT qint32 previousObjectByUserNumber(qint32 array, qint32 object);
// The index of the pixture that follows (precedes) the packed key's pixture
// in its container's pixture-number order (committed); -1.
LX_ENGINE_EXPORT qint32 nextPixtureByUserNumber(quint32 packedPixtureKey);
LX_ENGINE_EXPORT qint32 previousPixtureByUserNumber(quint32 packedPixtureKey);
// The packed key of the container's pixture with that number (container
// byte 255 from container 255 on); -1.
LX_ENGINE_EXPORT qint64 findPixtureByUserNumber(quint32 number, qint32 container);

// ---- Other keys ----

// The DMX recording with the UUID (committed); -1.
LX_ENGINE_EXPORT qint32 findDmxRecording(const QUuid &uuid);
// The IO module with the UUID; -1.
LX_ENGINE_EXPORT qint32 findIoModule(const QUuid &uuid);
// The fixture model recorded for the library key number; -1.
LX_ENGINE_EXPORT qint32 fixtureModelByKeyNumber(qint32 keyNumber);
// By key number; when that is unknown or names no model (-1), by UUID
// (a null UUID finds nothing).
LX_ENGINE_EXPORT qint32 findFixtureModel(qint32 keyNumber, const QUuid &uuid);
// The fixture that lists the RDM UID (committed); -1.
LX_ENGINE_EXPORT qint32 fixtureOfRdmUid(quint64 uid);
// 98 (pixtures) for a layout a controller owns, else 4 (fixture instances):
// the array its items are numbered and selected under.
LX_ENGINE_EXPORT qint32 layoutItemArray(qint32 layout);

} // namespace UsageTracker
