#pragma once

// Registration in the usage tracker of the objects whose entries span
// several records and depend on the object's type: remote devices (array
// 20), other makers' devices (58), universes (30), pixture containers (38),
// single pixtures (98) and pixture groups (44).
//
// Each add has a remove that undoes it: a command that changes a type,
// controller, owner or address calls remove before the change and add after
// it. The remove reads the object as it stands, so it must be called with
// the object as it was registered.
//
// Contract shared by every operation here:
// - Edits go to the calling thread's writable copies of the records, so an
//   open edit transaction on the current database is needed
//   (Archive::archive_exception 14 otherwise, not caught here). GUI-feature
//   counts join the same transaction.
// - Object number -1 (an object not in an array) registers nothing.
// - A removal erases a keyed entry (device number, setting, universe
//   address, kind index, unicast address) only when the entry names the
//   object being removed, so a project with duplicate keys keeps the
//   survivor's entry. An entry the removed object held passes to the
//   duplicate a fresh rebuild would enter (device numbers, universe
//   addresses, kind indexes, KiNET and unicast addresses), read in the
//   calling thread's view.
// - Numbers taken from the object (pixture and pixture-group numbers) count
//   only when free and in range; a refused take is written to the debug
//   output and registration goes on.
//
// Thread: the thread that edits the project (the GUI thread).

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class PixtureContainer;
class PixtureGroup;
class RemoteDevice;
class ThirdPartyDevice;
class Universe;
class Pixture;

namespace UsageTracker {

// ---- Remote devices ----

// Feature 17 enabler, device-number index, controller set, serial entries
// of every replication with a serial, and the type's own entries (feature
// counts, DALI-interface assignments of the DALI ports, touch-panel setting,
// touch-interface configuration).
LX_ENGINE_EXPORT void addRemoteDevice(const RemoteDevice &device);
LX_ENGINE_EXPORT void removeRemoteDevice(const RemoteDevice &device);

// ---- Other makers' devices ----

// Device-number index, controller set, serial entries and, for hardware
// types 1 to 5, one enabler of feature 51.
LX_ENGINE_EXPORT void addThirdPartyDevice(const ThirdPartyDevice &device);
LX_ENGINE_EXPORT void removeThirdPartyDevice(const ThirdPartyDevice &device);

// ---- Universes ----

// Owner set, (owner, address) index, the kind indexes and unicast addresses
// (updateUniverseKindIndexes) and the kind's GUI feature. The owner's key of
// universesByOwner goes with its last universe. Two universes of one owner
// and address: the add overwrites the entry, and the removal of the one it
// names passes it to the highest-numbered other universe of that owner and
// address, as a fresh rebuild would leave it.
LX_ENGINE_EXPORT void addUniverse(const Universe &universe);
LX_ENGINE_EXPORT void removeUniverse(const Universe &universe);

// The kind-specific indexes of the universe: used universe numbers per owner
// and kind (1, 2, 4, 16, 1024; number 65535 does not fit and is refused),
// the KiNET address index (8), per-owner kind 32, number maps of kinds 64,
// 128, 256 and 512; then its unicast addresses (first universe keeps one).
// A removal clears a used-number bit only when no other universe of the same
// owner, kind and number remains in the calling thread's view; a set left
// empty is erased. An entry of kind 32, 64 or 512 that the removed universe
// holds passes to the highest-numbered registered duplicate; a KiNET address
// or unicast address to the lowest-numbered one (the first registered keeps
// those). Registered means listed in universesByOwner for a universe with an
// owner, and present in the array (calling thread's view) for one without. Universes without an owner (-1) enter no per-owner index.
LX_ENGINE_EXPORT void updateUniverseKindIndexes(const Universe &universe, bool add);

// ---- Pixture containers and pixtures ----

// Makes the container's pixture pool (512,001) and pixture-group pool
// (100,000) when absent, then registers each used slot as addPixture does.
LX_ENGINE_EXPORT void addPixtureContainer(const PixtureContainer &container);
// Unregisters each used slot (removePixture), then erases the container's
// pools; the shared index and pool of containers 255 and above go when
// nothing is left in them.
LX_ENGINE_EXPORT void removePixtureContainer(const PixtureContainer &container);

// `packedKey` (packPixtureKey) among the users of the pixture's fixture
// model, then recordPixture with its number.
LX_ENGINE_EXPORT void addPixture(quint32 packedKey, const Pixture &pixture);
// Undoes addPixture: model user, number index entry and pool number.
LX_ENGINE_EXPORT void removePixture(quint32 packedKey, const Pixture &pixture);

// Enters (pixture index, `number`) in the number index of the key's owner
// byte (-1 for 255) and takes the number in that owner's pool without
// moving its hint.
LX_ENGINE_EXPORT void recordPixture(quint32 number, quint32 packedKey);
// Undoes recordPixture: erases the pixture's index entry and releases
// `number`, unless another pixture of the owner holds that number in the
// index (a duplicate whose take was refused).
LX_ENGINE_EXPORT void forgetPixtureNumber(quint32 number, quint32 packedKey);

// ---- Pixture groups ----

// Takes the group's number in its container's pool (moving the hint), sets
// its bit in the container's set and in the set of every member pixture.
LX_ENGINE_EXPORT void addPixtureGroup(const PixtureGroup &group);
// The member bits only, without the number.
LX_ENGINE_EXPORT void addPixtureGroupMembers(const PixtureGroup &group);
// Releases the number, clears the container bit and the members' bits
// (a pixture key goes with its last bit).
LX_ENGINE_EXPORT void removePixtureGroup(const PixtureGroup &group);

} // namespace UsageTracker
