#pragma once

// Operations shared by the recurring containers of the usage records: the
// serial index (lookup of a device by identity, purge of one object's
// entries), maps of sets, entries that only the object they name removes,
// stepping through a two-way number index in user-number order, and the
// exact lookup by universe address. None keeps state; each
// works on one container of one record.
//
// Thread: the container's owner's. The record-level serial operations read
// through the calling thread's view (lookup) or edit its writable copy
// (purge, which needs an open edit transaction and throws archive_exception
// 14 otherwise).

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "components/lx_engine/output/NodeKey.h"
#include "components/lx_engine/output/UniverseAddress.h"
#include "zephon_core/archive/ObjectRef.h"

#include <QtCore/QString>

namespace UsageTracker {

// The key a serial index is searched with: `type`'s alternative and value,
// and `serial`. A type without a value gives an own-type key of type 255.
LX_ENGINE_EXPORT NodeKey serialKey(const NodeKey::TypeVariant &type, const QString &serial);

// The entry of `key` (equal under the NodeKey order: alternative, type
// code, serial compared case-sensitively), or (-1, -1).
LX_ENGINE_EXPORT SerialEntry findSerial(const SerialIndex &index, const NodeKey &key);

// Erases every entry whose value is (object, replication), or whose object
// is `object` when `replication` is -1.
LX_ENGINE_EXPORT void purgeSerialEntries(SerialIndex &index, qint32 object, qint32 replication);

// The serial lookup on the record at `address` (database 0, array 37, kind 1,
// 19 or 40) of class Record, read in the calling thread's view; (-1, -1)
// when the key is not entered or the record is absent.
template <class Record>
SerialEntry lookupSerialIndex(const Archive::ObjectRef &address, const NodeKey::TypeVariant &type,
                              const QString &serial)
{
    const Archive::ConstObjectPtr<Record> read(address.getInContext());
    return read ? findSerial(read->serialIndex, serialKey(type, serial)) : SerialEntry(-1, -1);
}

// The purge on the writable copy of the record at `address`; the record
// joins the transaction even when nothing matches. Nothing for an absent
// record.
template <class Record>
void purgeSerialIndex(const Archive::ObjectRef &address, qint32 object, qint32 replication)
{
    const Archive::ObjectPtr<Record> copy(address.edit());
    if (copy)
        purgeSerialEntries(copy->serialIndex, object, replication);
}

// Adds `number` to the set under `key` (making the key) or removes it
// (erasing the key when its set empties; a missing key stays missing).
// `Map` maps any key to an ObjectNumberSet (SetMap, UsersMap, ...).
template <class Map>
void updateSetEntry(Map &map, const typename Map::key_type &key, quint32 number, bool add)
{
    if (add) {
        map[key].insert(number);
        return;
    }
    const auto found = map.find(key);
    if (found == map.end())
        return;
    found->second.erase(number);
    if (found->second.empty())
        map.erase(found);
}

// Erases the entry of `key` when its value is `value` (an entry that names
// another object stays); true when erased.
template <class Map>
bool eraseEntryNaming(Map &map, const typename Map::key_type &key, const typename Map::mapped_type &value)
{
    const auto found = map.find(key);
    if (found == map.end() || !(found->second == value))
        return false;
    map.erase(found);
    return true;
}

// Passes the entry at `found` to `survivor`, or erases it when there is no
// survivor (-1).
template <class Map>
void eraseOrPass(Map &map, typename Map::iterator found, qint32 survivor)
{
    if (survivor == -1)
        map.erase(found);
    else
        found->second = survivor;
}

// The object after (before) `object` in user-number order, wrapping at the
// end; `object` itself when it is the only one. From -1: the object with the
// lowest (highest) user number. -1 for an empty index or an object that is
// not entered.
LX_ENGINE_EXPORT qint32 nextByUserNumber(qint32 object, const TwoWayNumberIndex &index);
LX_ENGINE_EXPORT qint32 previousByUserNumber(qint32 object, const TwoWayNumberIndex &index);

// The entry of a map ordered by UniverseAddress whose key equals `key` in
// that order (only the members the kind gives meaning to count), or end().
template <class View>
typename View::const_iterator findUniverseAddress(const UniverseAddress &key, const View &view)
{
    const auto found = view.lower_bound(key);
    return found != view.end() && !(key < found->first) ? found : view.end();
}

} // namespace UsageTracker
