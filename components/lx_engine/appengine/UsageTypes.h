#pragma once

// The recurring containers of the usage records and the packed pixture key.
// Object numbers of -1 mean "no object" and are never entered as keys or
// members of these containers.
//
// Plain values that copy deeply; thread: that of their owner.

#include "components/lx_engine/appengine/TwoWayIndex.h"
#include "components/lx_engine/output/NodeKey.h"
#include "components/lx_engine/programming/NumberPool.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/qglobal.h>

#include <map>
#include <set>
#include <utility>

namespace UsageTracker {

// Object numbers (or element indexes) in ascending order.
using ObjectNumberSet = std::set<quint32>;

// (object number of the referenced object, array id of the referring
// objects) -> the referring objects. Pairs order by object number, then by
// array id. Array id kPixtureArray stands for pixtures; their numbers in
// the set are packed pixture keys.
using UsersKey = std::pair<qint32, Archive::ArrayId>;
using UsersMap = std::map<UsersKey, ObjectNumberSet>;

// Owner object number -> the objects that belong to it.
using ObjectsByOwner = std::map<qint32, ObjectNumberSet>;

// Owner object number -> the pool of the user numbers of its objects.
using NumberPoolsByOwner = std::map<qint32, NumberPool>;

// Device identity -> (object number, project-replication object number); one
// entry per replication that knows a serial number. Ordered as NodeKey
// orders: type alternative, type code, serial text (case-sensitive).
using SerialEntry = std::pair<qint32, qint32>;
using SerialIndex = std::map<NodeKey, SerialEntry>;

// Key -> a set of numbers; updateSetEntry keeps no key with an empty set.
using SetMap = std::map<quint32, ObjectNumberSet>;

// Timeline object number -> indexes of its elements.
using ElementsByTimeline = std::map<qint32, ObjectNumberSet>;

// Bit n set: object (or number) n is in the set. Write only through setBit
// and clearBit (UsageBitset.h), which never write past a set's end.
using UsageBitset = BitVector;

// Capacity of the user-number pools of most kinds: numbers 1 to 99,999.
inline constexpr quint32 kNumberPoolCapacity = 100000;

// The array id that stands for pixtures (single cells of a pixture
// container) in users maps and number pools.
inline constexpr Archive::ArrayId kPixtureArray = 98;

// Packed pixture key: the pixture's index within its container in the upper
// 24 bits (all ones from 0xFFFFFF on), the container's object number in the
// low 8 bits (255 from 255 on). Negative arguments saturate like large ones.
inline constexpr quint32 packPixtureKey(qint64 pixtureIndex, qint64 container)
{
    const quint32 index = pixtureIndex < 0 || pixtureIndex >= 0xFFFFFF ? 0xFFFFFFu : quint32(pixtureIndex);
    const quint32 owner = container < 0 || container >= 255 ? 255u : quint32(container);
    return (index << 8) | owner;
}

// The pixture index of a packed key, -1 when its 24 bits are all ones.
inline constexpr qint32 pixtureKeyIndex(quint32 key)
{
    const quint32 index = key >> 8;
    return index == 0xFFFFFFu ? -1 : qint32(index);
}

// The container of a packed key, -1 when its byte is 255.
inline constexpr qint32 pixtureKeyContainer(quint32 key)
{
    const quint32 owner = key & 0xFFu;
    return owner == 255u ? -1 : qint32(owner);
}

} // namespace UsageTracker
