#pragma once

// Registration of whole project objects in the usage tracker: the generic
// users-map update, the add/remove pairs of fixtures, fixture instances,
// fixture models, fixture-model groups, DALI interface assignments, layouts,
// spaces, DMX recordings and IO modules, the registration steps that only the
// project rebuild uses, and the next-number counters.
//
// Contract shared by every operation here:
// - It edits the usage records through the calling thread's writable copies
//   (UsageTracker::editRecord), so it needs an open edit transaction on the
//   current database; without one the database throws
//   Archive::archive_exception 14, which is not caught here. The change
//   commits or rolls back with the command that made it, and an undo is an
//   explicit call of the opposite operation.
// - Object number -1 means "no object" and is never entered.
// - Every add has a remove that undoes it exactly when both are called with
//   the same object state: callers that change a key of an object (its model,
//   space, UUID...) call remove before the change and add after it.
// - A remove erases an index entry only when the entry names the object
//   being removed: with duplicate keys in a project (two recordings of one
//   UUID, two fixtures listing one RDM UID) the surviving object keeps its
//   entry. Where noted, an entry the removed object held passes to the
//   duplicate that a fresh rebuild would enter.
// - Bitsets grow as needed and are erased when their last bit goes, so that
//   an add followed by its remove leaves the records as they were.
//
// Thread: the thread that edits the project (the GUI thread).

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/FixtureModelUsage.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <set>
#include <vector>

class Fixture;
class FixtureInstance;
class FixtureModel;
class Group;
class IoModule;
class Scene;

namespace UsageTracker {

// The module UUID of the built-in pixel-controller IO module: an IO module
// carrying it makes the project a user of GUI feature 51. Compare module
// UUIDs with this constant wherever that module is meant.
inline const QUuid kPixelControllerModuleUuid{0x6b1f3c2e, 0x8a4d, 0x4f3b, 0x9c, 0x1e, 0x5d, 0x2a, 0x7e, 0x0b, 0x4c, 0x91};

// Level of the names that fixture models take from their named-value tables
// in FixtureModelUsage::modelNames.
inline constexpr qint32 kModelNameLevel = 5;

// ---- Duplicate keys ----

// The object of class T, other than `removed`, that registering the project
// afresh would leave under a key `removed` held: among the objects of T's
// array in the calling thread's view that `matches`, the highest-numbered
// (registration overwrites in ascending number) or the lowest when
// `firstKeeps`; -1 for none (also when the database has no such array).
// Walks the whole array: call it only when `removed` holds the entry.
template <class T, class Matches>
qint32 survivingObject(qint32 removed, bool firstKeeps, Matches &&matches)
{
    if (!Archive::findArray(T::kArrayId))
        return -1;
    qint32 survivor = -1;
    Archive::ArrayIterator<T> objects = Archive::arrayIteratorInContext(T::kArrayId);
    while (objects.next()) {
        const qint32 id = objects->objectId();
        if (id == removed || !matches(*objects))
            continue;
        if (survivor == -1 || (firstKeeps ? id < survivor : id > survivor))
            survivor = id;
    }
    return survivor;
}

// ---- Generic users map ----

// Adds (removes) `user` of array `userArray` to (from) the users of object
// `usedObject` of array `usedArray`, in the users map of the record that
// holds that array's users: 5 GroupUsage, 6 StaticSceneUsage, 12
// DaliInterfaceUsage, 14 TimelineUsage, 16 TriggerUsage, 29
// TriggerScriptUsage, 34 FixtureModelUsage, 40 IoModuleUsage, 41
// IoMInstanceUsage, 54 PlaybackGroupUsage. `userArray` is any array id, or
// kPixtureArray with a packed pixture key as `user`. Any other used array,
// or -1 as used object or user, changes nothing and takes no writable copy.
// A removal erases the key when its set empties.
LX_ENGINE_EXPORT void addUsage(qint32 usedArray, qint32 usedObject, qint32 userArray, qint32 user);
LX_ENGINE_EXPORT void removeUsage(qint32 usedArray, qint32 usedObject, qint32 userArray, qint32 user);

// ---- Fixtures (array 2) ----

// Takes the fixture's user number (moving the pool's hint) and enters it in
// fixtureNumberIndex; maps each of its RDM UIDs to it (a UID mapped to
// another fixture already stays so); adds it to the users
// of its model; counts a user of feature 5 (DALI) for a DALI fixture. A
// number that is out of range or taken by another fixture is logged and not
// entered.
LX_ENGINE_EXPORT void addFixture(const Fixture &fixture);
// The inverse: the number is released only when the index holds it for
// this fixture; RDM UIDs are erased only where they name this fixture.
LX_ENGINE_EXPORT void removeFixture(const Fixture &fixture);

// ---- Fixture instances (array 4) ----

// Adds `instance` to its fixture's instances, to the bitset of `layout` (the
// layout of its space as UsageTracker::layoutOfSpace answers it, found by
// the caller; -1 for none), to the members of its space and one instance
// more of the fixture in fixtureSpaces.
LX_ENGINE_EXPORT void addFixtureInstance(qint32 instance, qint32 fixture, qint32 space, qint32 layout);
// The same with the layout looked up (UsageTracker::layoutOfSpace, read in
// the calling thread's view).
LX_ENGINE_EXPORT void addFixtureInstance(qint32 instance, qint32 fixture, qint32 space);
LX_ENGINE_EXPORT void addFixtureInstance(const FixtureInstance &instance);
// The inverse; the instance's bit is cleared in whichever layout bitset
// holds it, so a space moved since the add cannot leave it behind.
LX_ENGINE_EXPORT void removeFixtureInstance(qint32 instance, qint32 fixture, qint32 space);
// The same, read from the instance (its object number, fixture and space).
LX_ENGINE_EXPORT void addFixtureInstance(const FixtureInstance &instance, qint32 layout);
LX_ENGINE_EXPORT void removeFixtureInstance(const FixtureInstance &instance);

// ---- Fixture models (array 34) ----

// The names that the hue-table elements (flag 0x1000) of `model` take from
// its named-value (hue) table.
LX_ENGINE_EXPORT std::set<QString> modelNamedValueNames(const FixtureModel &model);
// Merges `names` into `list`: a name already present (compared without
// regard to case) stays where it is; a new one is inserted before the first
// entry whose level is greater than `level`, or at the end.
LX_ENGINE_EXPORT void mergeModelNames(FixtureModelUsage::ModelNames &list, const std::set<QString> &names,
                                      qint32 level);

// Enters the model in modelIndex (library key, UUID, object number, whether
// its named-value table is empty, the names its elements take from it),
// merges those names into a valid modelNames and counts a user of feature 38
// when the table is not empty.
LX_ENGINE_EXPORT void addFixtureModel(const FixtureModel &model);
// Finds the entry of the library key (nothing when absent), takes back the
// feature-38 user it counted, erases it and invalidates modelNames.
LX_ENGINE_EXPORT void removeFixtureModel(qint32 libraryKey);
LX_ENGINE_EXPORT void removeFixtureModel(const FixtureModel &model);

// ---- Fixture-model groups (array 5, content kind 2) ----

// Enters `group` as a group of the model with `libraryKey`. The first group
// of a key enters (key -> (group, type code of the model, 0 without one))
// in groupModels and counts it in modelGroupCountOfType9 (type 9) or
// modelGroupCount; further groups of the key are only remembered, so the
// counts are the number of keys in groupModels.
LX_ENGINE_EXPORT void addFixtureModelGroup(qint32 group, qint32 libraryKey);
// The inverse: the key's entry and count go with its last group; when the
// group the entry names goes first, the entry names the lowest remaining.
LX_ENGINE_EXPORT void removeFixtureModelGroup(qint32 group, qint32 libraryKey);
// The same for a group read whole; nothing unless it is a model group.
LX_ENGINE_EXPORT void addFixtureModelGroup(const Group &group);
LX_ENGINE_EXPORT void removeFixtureModelGroup(const Group &group);

// ---- DALI interface assignments (array 12) ----

// Records that DALI interface `interface` sits on a controller (ownerArray
// 19, port 0) or on port `port` of a remote device (ownerArray 20), unless it
// is -1 or already assigned, and counts one interface more for the owning
// controller (a remote device's controller is read in the calling thread's
// view; none, or a device that cannot be read, counts nothing).
LX_ENGINE_EXPORT void addDaliInterfaceAssignment(qint32 interface, Archive::ArrayId ownerArray, qint32 owner,
                                                 qint32 port);
// Takes back the owning controller's count (never below 0; the entry goes
// at 0) and erases the assignment; nothing when unassigned.
LX_ENGINE_EXPORT void removeDaliInterfaceAssignment(qint32 interface);

// ---- Layouts (array 23) ----

// For a layout no controller owns (`controllerLayout` false, as
// UsageTracker::isControllerLayout answers it): maps the space it stands for
// to it and counts a user of feature 33 and an enabler of feature 6. A
// controller's layout changes nothing.
LX_ENGINE_EXPORT void addLayout(qint32 layout, qint32 space, bool controllerLayout);
// The inverse; the space's entry changes only when it names this layout:
// it passes to the highest-numbered other layout of the space that no
// controller owns (read in the calling thread's view), or goes.
LX_ENGINE_EXPORT void removeLayout(qint32 layout, qint32 space, bool controllerLayout);

// ---- Spaces (array 45) ----

// Enters `space` among the members of `parent` and, when `sampler` is not
// -1, maps the sampler to (45, space).
LX_ENGINE_EXPORT void addSpace(qint32 space, qint32 parent, qint32 sampler);
// The inverse; the sampler's entry goes only when it names this space.
LX_ENGINE_EXPORT void removeSpace(qint32 space, qint32 parent, qint32 sampler);

// ---- DMX recordings (array 55) ----

// Maps the recording's file UUID to it unless the UUID is mapped already.
LX_ENGINE_EXPORT void addDmxRecording(qint32 recording, const QUuid &fileUuid);
// When the UUID's entry names this recording, passes it to the
// lowest-numbered other recording of the same file (read in the calling
// thread's view) or erases it.
LX_ENGINE_EXPORT void removeDmxRecording(qint32 recording, const QUuid &fileUuid);

// ---- IO modules (array 40) ----

// Maps the module UUID to the module (overwriting), makes the module's
// instance-number pool (numbers 1 to 256) when it has none and counts a user
// of feature 51 for kPixelControllerModuleUuid.
LX_ENGINE_EXPORT void addIoModule(qint32 module, const QUuid &moduleUuid);
// When the UUID's entry names this module, passes it to the highest-numbered
// other module of the same UUID (read in the calling thread's view) or erases
// it; erases the module's instance-number pool; takes back the feature-51 user of
// kPixelControllerModuleUuid.
LX_ENGINE_EXPORT void removeIoModule(qint32 module, const QUuid &moduleUuid);
// The same with the module's own number and package UUID.
LX_ENGINE_EXPORT void addIoModule(const IoModule &module);
LX_ENGINE_EXPORT void removeIoModule(const IoModule &module);

// ---- Registration steps of the rebuild ----

// Enters an empty bitset for the scene, the scene's bit in taggedObjects
// (array 48) of every tag set in `tags`, and in the members of its space.
LX_ENGINE_EXPORT void registerScene(qint32 scene, qint32 space, const UsageBitset &tags);
LX_ENGINE_EXPORT void registerScene(const Scene &scene);

// Enters tag -> tag set, takes the tag's user number in its tag set's pool
// when that pool exists (a number out of range or taken is logged), enters
// the tag's empty entries in taggedObjects, tagBitsetsA and tagBitsetsB and,
// for a days-of-week tag (`weekdays` bits 0 to 6, -1 for other tags), claims
// each weekday it covers in weekdayTags.
LX_ENGINE_EXPORT void registerTag(qint32 tag, qint32 tagSet, quint32 userNumber, qint32 weekdays = -1);

// nextDaliInterfaceNumber = 1 + the largest of `userNumbers` (1 for none);
// one user of feature 5 per interface.
LX_ENGINE_EXPORT void registerDaliInterfaces(const std::vector<quint32> &userNumbers);

// One layout as the rebuild finds it.
struct LayoutRegistration
{
    qint32 layout = -1;
    quint32 userNumber = 0;
    qint32 space = -1;
    // Owned by a controller (UsageTracker::isControllerLayout).
    bool controllerLayout = false;
    // Background elements (array 51) in the layout's list.
    std::vector<qint32> backgroundElements;
};

// nextLayoutNumber = 1 + the largest user number (1 for none); addLayout for
// each layout, then each background element -> (0, 23, layout) in
// layoutUsers unless the element has an owner already.
LX_ENGINE_EXPORT void registerLayouts(const std::vector<LayoutRegistration> &layouts);

// ---- Next-number counters ----

// Each returns the record's counter and stores it plus one; 0, with nothing
// stored, when the record is absent or the counter has reached the largest
// qint32 (a number read from the project may put it there).
LX_ENGINE_EXPORT qint32 takeNextDaliInterfaceNumber();
LX_ENGINE_EXPORT qint32 takeNextFontNumber();
LX_ENGINE_EXPORT qint32 takeNextInterfaceNumber();
LX_ENGINE_EXPORT qint32 takeNextInterfaceFontNumber();
LX_ENGINE_EXPORT qint32 takeNextLayoutNumber();
LX_ENGINE_EXPORT qint32 takeNextMediaClipNumber();
LX_ENGINE_EXPORT qint32 takeNextPixelMatrixNumber();
LX_ENGINE_EXPORT qint32 takeNextTriggerScriptNumber();

} // namespace UsageTracker
