#pragma once

// The read side of the where-used index: which objects refer to an object,
// which objects belong to an owner, in which folder, layout or space an
// object is, and whether a feature, font or device is in use. Answers come
// from the usage records alone (plus the few project objects named below),
// never from a walk over the project; nothing here changes a record.
//
// Views: every query reads its record in the calling thread's view (its own
// pending edits first, then the committed state) unless its comment says
// "committed", in which case pending edits (the caller's own included) are
// not seen.
//
// Results:
// - UsageHandle<T>: a read-only view of a container inside a record that
//   keeps the record alive, so it may be held on any thread while another
//   thread commits edits; it shows the state of the record when the query
//   ran. When nothing is recorded it shows the shared process-wide empty
//   instance of T (never null; isFound() false).
// - Plain values (sets, maps, bitsets, numbers): copies owned by the caller.
//   Nothing recorded gives -1, (-1, -1, -1), (-1, 0), 0, false or an empty
//   container as each comment says.
//
// Object numbers of -1 are never recorded, so a query for -1 answers
// "nothing recorded". Database errors (archive_exception, e.g. 3 when there
// is no current database) pass through unchanged; an absent usage record
// reads as "nothing recorded".
//
// Thread: any. No lock of its own: every call fetches its record afresh from
// the database.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/FixtureModelUsage.h"
#include "components/lx_engine/appengine/ReferenceCounts.h"
#include "components/lx_engine/appengine/UsageHandle.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "components/lx_engine/appengine/UserReference.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectRef.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <map>
#include <set>
#include <utility>
#include <vector>

class SpaceLocation;

namespace UsageTracker {

// Bits of the sets the space queries build (object numbers beyond grow the
// set; callers see the set's size).
inline constexpr std::size_t kSpaceBitsetSize = 64;
inline constexpr std::size_t kFixtureBitsetSize = 60000;

// ---- Generic users maps ----

// The objects of array `userArray` that refer to object `object` of array
// `usedArray`, from the users map of the record that holds that array's
// users (5, 6, 12, 14, 16, 29, 34, 40, 41, 54). Array 54 is read committed,
// the others in context. Shared empty for any other array and an absent
// entry.
LX_ENGINE_EXPORT UsageHandle<ObjectNumberSet> usersOf(qint32 usedArray, qint32 object, qint32 userArray);

// True when the users map of `usedArray` holds an entry for `object`,
// whatever the user array; the arrays above except 54; false otherwise.
LX_ENGINE_EXPORT bool hasUsers(qint32 usedArray, qint32 object);

// ---- Objects that refer to or belong to an object ----

// The compositions of a controller.
LX_ENGINE_EXPORT UsageHandle<ObjectNumberSet> controllerCompositions(qint32 controller);
// The adjustments of a composition.
LX_ENGINE_EXPORT UsageHandle<ObjectNumberSet> compositionAdjustments(qint32 composition);
// The remote devices attached to a controller (committed).
LX_ENGINE_EXPORT UsageHandle<ObjectNumberSet> remoteDeviceUsers(qint32 controller);
// The universes of an owner.
LX_ENGINE_EXPORT UsageHandle<ObjectNumberSet> universeUsers(qint32 owner);
// The touch devices that show an interface configuration.
LX_ENGINE_EXPORT UsageHandle<ObjectNumberSet> interfaceConfigurationRemoteDevices(qint32 configuration);
// The fixture instances placed on a layout (a 60,000-bit set).
LX_ENGINE_EXPORT UsageHandle<UsageBitset> fixtureInstanceUsers(qint32 layout);
// The pixture groups of a pixture container.
LX_ENGINE_EXPORT UsageHandle<UsageBitset> pixtureGroupsOf(qint32 container);
// The pixture groups that hold the pixture with this packed key.
LX_ENGINE_EXPORT UsageHandle<UsageBitset> groupsOfPixture(quint32 packedPixtureKey);
// The touch-panel pages whose link field holds `link`.
LX_ENGINE_EXPORT UsageHandle<ObjectNumberSet> pageSwitcherPages(qint32 link);
// The other makers' devices attached to a controller (committed).
LX_ENGINE_EXPORT UsageHandle<ObjectNumberSet> thirdPartyDeviceUsers(qint32 controller);
// The triggers (16), trigger conditions (17) or trigger actions (18) that
// address remote devices of `deviceType` (committed).
LX_ENGINE_EXPORT UsageHandle<ObjectNumberSet> remoteDeviceTypeUsers(quint16 deviceType, qint32 userArray);

// Timeline elements (timeline -> element indexes) whose link field holds
// `link`, that play a custom preset, recall a DALI scene, play a DMX
// recording, use a font, play a media clip or a static scene, or have a
// target key.
LX_ENGINE_EXPORT UsageHandle<ElementsByTimeline> linkedTimelineElements(qint32 link);
LX_ENGINE_EXPORT UsageHandle<ElementsByTimeline> customPresetTimelines(qint32 customPreset);
LX_ENGINE_EXPORT UsageHandle<ElementsByTimeline> daliSceneTimelines(qint32 daliScene);
LX_ENGINE_EXPORT UsageHandle<ElementsByTimeline> dmxRecordingTimelines(qint32 dmxRecording);
LX_ENGINE_EXPORT UsageHandle<ElementsByTimeline> fontTimelines(qint32 fontData);
LX_ENGINE_EXPORT UsageHandle<ElementsByTimeline> mediaClipTimelines(qint32 mediaClip);
LX_ENGINE_EXPORT UsageHandle<ElementsByTimeline> staticSceneTimelines(qint32 staticScene);
LX_ENGINE_EXPORT UsageHandle<ElementsByTimeline> targetTimelines(quint64 targetKey);
// The indexes of `timeline`'s elements that have the target; shared empty
// when the target or the timeline is absent.
LX_ENGINE_EXPORT UsageHandle<ObjectNumberSet> targetTimelineElements(quint64 targetKey, qint32 timeline);

// ---- Whole containers ----

using Kind5TargetCounts = std::map<qint32, ReferenceCounts<quint32>>;

// Text-slot name -> count.
LX_ENGINE_EXPORT UsageHandle<ReferenceCounts<QString>> textSlotCounts();
// Pixel-matrix target number -> count (committed).
LX_ENGINE_EXPORT UsageHandle<ReferenceCounts<quint16>> pixelMatrixReferences();
// Timeline -> counts by target number of its kind-5 element targets.
LX_ENGINE_EXPORT UsageHandle<Kind5TargetCounts> kind5TargetCounts();
// The fixture-model names with their levels. A valid list is the record's
// own; an invalidated one is rebuilt from the model index into the copy
// returned (the record is not written, so the query is safe on any thread).
LX_ENGINE_EXPORT FixtureModelUsage::ModelNames fixtureModelNames();
// The names that the elements of the fixture model with object number
// `model` take from its named-value table, as the model index keeps them.
LX_ENGINE_EXPORT UsageHandle<std::set<QString>> fixtureModelElements(qint32 model);

// ---- Copies ----

// The triggers whose condition-controller reference is `reference`.
LX_ENGINE_EXPORT ObjectNumberSet triggersOfConditionController(qint32 reference);
// Array 16: the triggers whose controller reference is `reference`; array
// 18: the trigger actions whose controller reference is `reference`; empty
// for any other array. -4 is a reference like any other.
LX_ENGINE_EXPORT ObjectNumberSet triggersByArray(qint32 reference, qint32 array);
// The timelines (a 1,000-bit set) that use the time source; empty when none.
LX_ENGINE_EXPORT UsageBitset timelinesOfTimeSource(quint8 timeSource);
// The controls named `name` (case-sensitive) in an interface configuration.
LX_ENGINE_EXPORT ObjectNumberSet duzirireNamed(qint32 configuration, const QString &name);
// Every control name of an interface configuration with its controls.
LX_ENGINE_EXPORT std::map<QString, ObjectNumberSet> controlNamesOfInterface(qint32 configuration);

// ---- Single values ----

// The device that carries a DALI interface: (19, controller, 0) or (20,
// remote device, port index); (-1, -1, -1) when unassigned.
LX_ENGINE_EXPORT UserReference daliInterfaceHost(qint32 daliInterface);
// DALI interfaces carried by a controller and its remote devices; 0.
LX_ENGINE_EXPORT qint32 daliInterfaceCount(qint32 controller);
// The object that lists a background element: (0, 0, 0) the project
// properties, (0, 23, layout) a layout; an ObjectRef of all -1 when none
// (committed).
LX_ENGINE_EXPORT Archive::ObjectRef layoutUser(qint32 backgroundElement);
// The group recorded for a fixture-model library key; -1.
LX_ENGINE_EXPORT qint32 fixtureModelGroup(qint32 libraryKey);
// The folder of a custom preset, DMX recording, media clip or static scene; -1.
LX_ENGINE_EXPORT qint32 customPresetFolder(qint32 customPreset);
LX_ENGINE_EXPORT qint32 dmxRecordingFolder(qint32 dmxRecording);
LX_ENGINE_EXPORT qint32 mediaClipFolder(qint32 mediaClip);
LX_ENGINE_EXPORT qint32 staticSceneFolder(qint32 staticScene);
// The interface configuration that assigns the font data to a font slot; -1.
LX_ENGINE_EXPORT qint32 interfaceOfObject(qint32 fontData);
// (control, part 1 to 3) using IR slot `slot` of a configuration; (-1, 0).
LX_ENGINE_EXPORT std::pair<qint32, qint32> irSlotUser(qint32 configuration, quint8 slot);
// Pages in pageSwitcherPages(link); 0.
LX_ENGINE_EXPORT qint32 pageSwitcherPageCount(qint32 link);
// Remote devices attached to a controller (committed); 0.
LX_ENGINE_EXPORT qint32 remoteDeviceCount(qint32 controller);
// The space recorded for a fixture (committed); -1.
LX_ENGINE_EXPORT qint32 spaceOfFixture(qint32 fixture);
// The layout a space belongs to: the layout recorded for the topmost space
// of its parent chain (spaces read in context). -1 when a space on the way
// cannot be read, when the chain loops, or when no layout stands for the
// topmost space.
LX_ENGINE_EXPORT qint32 layoutOfSpace(qint32 space);
// layoutOfSpace of the fixture instance's space (the instance read in
// context); -1 for an absent instance.
LX_ENGINE_EXPORT qint32 layoutOfFixtureInstance(qint32 instance);
// layoutOfSpace of the space a plan item's location names.
LX_ENGINE_EXPORT qint32 layoutOfPlanItem(const SpaceLocation &location);
// True when the IO module has an instance-number pool with a free number
// (1 to 256); false without a pool.
LX_ENGINE_EXPORT bool canAddIoMInstance(qint32 ioModule);
// True when the GUI feature has an enabler / a user.
LX_ENGINE_EXPORT bool isGuiFeatureEnabled(qint32 feature);
LX_ENGINE_EXPORT bool isGuiFeatureUsed(qint32 feature);
// True when a DMX recording has the UUID.
LX_ENGINE_EXPORT bool hasDmxRecording(const QUuid &uuid);
// True when fixture-model groups of type codes other than 9 / of type code
// 9 exist (committed).
LX_ENGINE_EXPORT bool hasModelGroups();
LX_ENGINE_EXPORT bool hasModelGroupsOfKind9();
// True when Yox DMX (kind 128) / Yox SPI (kind 256) universes exist
// (committed).
LX_ENGINE_EXPORT bool hasYoxDmxUniverses();
LX_ENGINE_EXPORT bool hasYoxSpiUniverses();
// True when timeline elements use the font data.
LX_ENGINE_EXPORT bool isFontUsedByTimelines(qint32 fontData);
// True when timeline elements play the object: array 6 static scenes, 7
// media clips, 10 custom presets, 55 DMX recordings; false for any other.
LX_ENGINE_EXPORT bool isReferencedByTimelines(qint32 array, qint32 object);
// False only when the timeline's kind-5 target counts hold the target.
LX_ENGINE_EXPORT bool isKind5TargetUnused(qint32 timeline, quint32 targetNumber);
// True when the configuration's touch devices include the device.
LX_ENGINE_EXPORT bool isRemoteDeviceOfInterfaceConfiguration(qint32 configuration, qint32 remoteDevice);
// The first committed controller (by object number) whose pass-through bus
// set holds the bus; -1.
LX_ENGINE_EXPORT qint32 controllerOfPassThroughBus(qint32 bus);
// The first committed pass-through bus (by object number) that outputs to
// the universe; -1.
LX_ENGINE_EXPORT qint32 passThroughBusOfUniverse(qint32 universe);

// ---- Computed results ----

// Sets, in the caller's set, the bit of every fixture instance of the
// fixture (of every set fixture, ascending). The set is never grown: bits
// at or beyond its size are skipped and logged.
LX_ENGINE_EXPORT void collectFixtureInstanceUsers(qint32 fixture, UsageBitset &bits);
LX_ENGINE_EXPORT void collectFixtureInstanceUsersOfSet(const UsageBitset &fixtures, UsageBitset &bits);

// How far spacesInSpace and fixturesInSpace descend.
enum class SpaceWalk : qint32 {
    DirectChildren = 0,    // the space's own children only
    AllDescendants = 1,    // the whole subtree
    SkipFlaggedSpaces = 2, // the subtree without flagged spaces and what is below them
};

struct SpaceWalkOptions
{
    SpaceWalk mode = SpaceWalk::DirectChildren;
    bool includeItself = false;
};

// The spaces placed in `space` as the mode says, plus the space itself when
// asked; a set of kSpaceBitsetSize bits (grown for larger numbers). Flags
// are read from the committed spaces. Each space is visited once, so a
// looping space tree ends.
LX_ENGINE_EXPORT UsageBitset spacesInSpace(qint32 space, SpaceWalkOptions options);
// The fixtures recorded in `space` and, unless the mode is DirectChildren,
// in the spaces spacesInSpace finds below it; kFixtureBitsetSize bits.
LX_ENGINE_EXPORT UsageBitset fixturesInSpace(qint32 space, SpaceWalk mode);
// The interface configurations shown by the controller's touch devices
// (committed) and by the controller itself when it is of type 3.
LX_ENGINE_EXPORT std::set<qint32> controllerInterfaceConfigurations(qint32 controller);
// The fonts of the four slots of each of those configurations (committed).
LX_ENGINE_EXPORT std::set<qint32> controllerInterfaceFonts(qint32 controller);

// (media clip, flags) for each media clip that outputs to `target`: flag
// bit 1 when it has output targets of kinds 10, 13, 14 or 15 there, bit 0
// when it has targets of kind 19.
LX_ENGINE_EXPORT std::set<std::pair<qint32, quint8>> mediaClipsOfOutputTarget(quint32 target);

// The first universe of universesByAddress (owner, then address order) of
// the owner (-1 any) and kind (0 any) that the DMX recording's output
// mapping does not use yet; -1 for an absent recording or when none.
LX_ENGINE_EXPORT qint32 firstUnmappedUniverse(qint32 dmxRecording, qint32 owner, quint16 kind);

// The universes one output port of an Advatek device spans that its
// controller has no universe of the port's protocol for.
struct PortUniverses
{
    quint8 kind = 0; // 16 sACN, 4 Art-Net, 0 another data source
    std::set<quint16> universes;

    friend bool operator==(const PortUniverses &, const PortUniverses &) = default;
};

// One record per port of the device (array 58, committed): 4, 16 or 32
// ports by product, twice as many in expanded mode. Empty for an absent
// device or one without an Advatek configuration.
LX_ENGINE_EXPORT std::vector<PortUniverses> missingPortUniverses(qint32 device);

} // namespace UsageTracker
