#pragma once

// Usage record of kind 11 (object 11 of array 37): the touch-panel interfaces: their numbers, page
// and switcher numbers, page links, fonts, control names and IR slots. Part of the where-used index
// of the open project; it is never saved (load and save do nothing) and is rebuilt each time the
// project is opened. Read it through UsageTracker::record, change it only on the copy
// UsageTracker::editRecord gives inside an edit transaction. Every member is a value that clone
// copies deeply; members hold object numbers and keys, never pointers into the project. A default-
// constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <map>
#include <memory>
#include <utility>

class LX_ENGINE_EXPORT InterfaceControlUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 11;

    using IrSlotIndex = UsageTracker::TwoWayIndex<std::pair<qint32, qint32>, std::pair<qint32, qint32>>;

    InterfaceControlUsage() = default;
    ~InterfaceControlUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Next user number of an interface configuration.
    qint32 nextInterfaceNumber = 1;
    // Next user number of an interface font.
    qint32 nextInterfaceFontNumber = 1;
    // Interface configuration -> pool (kNumberPoolCapacity) of its pages' numbers, made on demand.
    UsageTracker::NumberPoolsByOwner pageNumbersByInterface;
    // Owner of page switchers -> pool (kNumberPoolCapacity) of their numbers, made on demand.
    UsageTracker::NumberPoolsByOwner switcherNumbersByOwner;
    // Value of a page's link field -> pages (pages whose link is -1 are not entered).
    UsageTracker::ObjectsByOwner pageLinks;
    // Font-data object -> the interface configuration that assigns it to one of its four font-style
    // slots.
    std::map<qint32, qint32> interfaceOfObject;
    // (interface configuration, control name; by number, then by text case-sensitively) ->
    // controls.
    std::map<std::pair<qint32, QString>, UsageTracker::ObjectNumberSet> duzirireByKey;
    // (control, part 1 to 3) <-> (interface configuration, IR slot 0 to 254), for each part whose
    // IR slot is not 255.
    IrSlotIndex irSlotIndex;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const InterfaceControlUsage &a, const InterfaceControlUsage &b);
};
