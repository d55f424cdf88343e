#pragma once

// The application-wide editing selection: the selection manager with the
// application's selection kinds and their fixed capacities, one select
// operation per kind, the order in which fixture elements and pixtures were
// selected, the current pixture container, and the last change of the
// fixture-side kinds and of the interface controls (kept for the Escape
// restore). Created on first use by instance() and never destroyed.
//
// Every operation here is one batch (lock/unlock), so one call announces at
// most one selectionChanged; calls nest inside a caller's own batch. Flags are
// the base's: Select, Deselect, Clear | Select (replace the kind's
// selection) and, for sets, Select | Deselect (toggle each number). Object
// numbers at or above a kind's capacity, and -1 for one object, change
// nothing.
//
// The operations act on the numbers they are given; rules that need the
// project's objects (a fixture's elements and placements, an element's
// fixture, the owning trigger of conditions and actions, the compositions of
// an adjustment's controller, a container's occupied slots) are not applied
// here.
//
// Thread: GUI. Signals are delivered synchronously inside the operation that
// ends the batch.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/util/BitVector.h"
#include "zephon_core/util/IdChangeSet.h"
#include "zephon_core/util/SelectionManager.h"

#include <boost/multi_index/identity.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>

#include <QtCore/QList>

#include <initializer_list>
#include <memory>
#include <utility>

class LX_ENGINE_EXPORT TanselSelectionManager : public SelectionManager
{
    Q_OBJECT

public:
    // Selection kinds: the database array id of the selected objects, except
    // kPixtureKind (slot numbers within the current pixture container) and
    // kContentTargetKind (composition × 256 + content target × 16 + instance).
    static constexpr quint32 kFixtureKind = 2;
    static constexpr quint32 kElementKind = 3;
    static constexpr quint32 kFixtureInstanceKind = 4;
    static constexpr quint32 kStaticSceneKind = 6;
    static constexpr quint32 kPixelMatrixKind = 8;
    static constexpr quint32 kDaliInterfaceKind = 12;
    static constexpr quint32 kDaliSceneKind = 13;
    static constexpr quint32 kTimelineKind = 14;
    static constexpr quint32 kTriggerKind = 16;
    static constexpr quint32 kTriggerConditionKind = 17;
    static constexpr quint32 kTriggerActionKind = 18;
    static constexpr quint32 kControllerKind = 19;
    static constexpr quint32 kRemoteDeviceKind = 20;
    static constexpr quint32 kKinetPowerSupplyKind = 21;
    static constexpr quint32 kLayoutKind = 23;
    static constexpr quint32 kInterfacePageKind = 24;
    static constexpr quint32 kInterfacePageSwitcherKind = 25;
    static constexpr quint32 kInterfaceControlKind = 26;
    static constexpr quint32 kUniverseKind = 30;
    static constexpr quint32 kCompositionKind = 36;
    static constexpr quint32 kAdjustmentKind = 43;
    static constexpr quint32 kThirdPartyDeviceKind = 58;
    static constexpr quint32 kPixtureKind = 98;
    static constexpr quint32 kContentTargetKind = 99;

    // Numbers in the order they were last selected, each once: positional
    // access and look-up by number.
    using SelectionOrder = boost::multi_index_container<
        quint32, boost::multi_index::indexed_by<boost::multi_index::random_access<>,
                                                boost::multi_index::ordered_unique<boost::multi_index::identity<quint32>>>>;

    // The last announced change that touched the fixture-side kinds (2, 3, 4,
    // 98; with the pixture container current then) or, for controls, kind 26.
    struct StoredChange
    {
        IdChangeSet deselected;
        IdChangeSet selected;
        Archive::ObjectId pixtureContainer = Archive::kNoObject;
    };

    // The (kind, capacity in bits) table the manager is made with, in order.
    static const QList<std::pair<quint32, int>> &kindCapacities();

    // The process-wide manager, made on first use; never destroyed.
    static TanselSelectionManager *instance();

    ~TanselSelectionManager() override;

    // Clears kinds 2, 3 and 4 together (and the element order) for any of
    // them; kind 98 with the pixture order; every kind and both orders for
    // -1; any other kind alone.
    void clearKind(qint32 kind);

    // Fixtures, elements, placements. With Clear, selectElement also clears
    // fixtures and placements; the element order follows kind 3.
    void selectFixture(int fixture, Flags flags);
    void selectElement(int element, Flags flags);
    void selectFixtureInstance(int instance, Flags flags);

    // Kinds whose selection stands alone; a select clears the listed
    // neighbour kinds first (the set forms marked * only when the set has a
    // bit set).
    void selectStaticScene(int scene, Flags flags);
    void selectStaticScenes(const BitVector &scenes, Flags flags);
    void selectDaliInterface(int daliInterface, Flags flags);
    void selectDaliScene(int scene, Flags flags);
    void selectController(int controller, Flags flags);             // 20, 58, 21
    void selectControllers(const BitVector &controllers, Flags flags); // 20, 58, 21 *
    void selectRemoteDevice(int device, Flags flags);                 // 19, 58
    void selectRemoteDevices(const BitVector &devices, Flags flags);  // 19, 58 *
    void selectThirdPartyDevice(int device, Flags flags);             // 19, 20
    void selectThirdPartyDevices(const BitVector &devices, Flags flags); // 19, 20 *
    void selectKinetPowerSupply(int supply, Flags flags);
    void selectKinetPowerSupplies(const BitVector &supplies, Flags flags);
    void selectUniverse(int universe, Flags flags);
    void selectUniverses(const BitVector &universes, Flags flags);
    void selectTrigger(int trigger, Flags flags);                     // 17, 18
    void selectTriggers(const BitVector &triggers, Flags flags);      // 17, 18
    void selectInterfacePage(int page, Flags flags);                  // 25, 26
    void selectInterfacePages(const BitVector &pages, Flags flags);   // 25, 26
    void selectInterfacePageSwitcher(int switcher, Flags flags);      // 24, 26
    void selectInterfacePageSwitchers(const BitVector &switchers, Flags flags); // 24, 26
    void selectInterfaceControl(int control, Flags flags);            // 24, 25
    void selectInterfaceDuzirire(const BitVector &controls, Flags flags); // 24, 25

    // Trigger parts: a select clears triggers and the other part's kind.
    void selectTriggerCondition(int condition, Flags flags);
    void selectTriggerAction(int action, Flags flags);

    // The only selected pixel matrix / timeline (Clear | Select).
    void selectPixelMatrix(int matrix);
    void selectTimeline(int timeline);

    // Makes the composition the only one selected (content targets cleared
    // first); nothing when it is selected already.
    void selectComposition(int composition);
    // Content targets and adjustments are never selected together: a select
    // or deselect of either clears the other kind.
    void selectAdjustment(int adjustment, Flags flags);
    // `key` = composition × 256 + content target × 16 + instance. A select
    // under a composition other than the selected one clears compositions
    // and content targets first, and selects the key's composition; a
    // Deselect under an unselected composition does nothing.
    void selectContentTarget(quint32 key, Flags flags);

    // Pixtures: slot numbers of the current pixture container. A call for
    // another container makes it current and empties kind 98 and its order,
    // except a plain Deselect, which then does nothing at all. `key` = slot
    // × 256 + container (container byte 0xFF: none; key >= 0xFFFFFF00: no
    // slot). With `unordered` (rubber-band selection) the pixture order is
    // left as it is.
    void selectPixture(quint32 key, Flags flags);
    void selectPixtures(Archive::ObjectId container, const BitVector &pixtures, Flags flags, bool unordered);

    Archive::ObjectId currentPixtureContainer() const { return m_currentPixtureContainer; }
    // The selected elements / pixtures in the order they were last selected.
    const SelectionOrder &orderedElements() const { return *m_elementOrder.live; }
    const SelectionOrder &orderedPixtures() const { return *m_pixtureOrder.live; }
    // The element's position in the element order; 0 as well when it is not
    // listed.
    quint32 elementSelectionOrder(quint32 element) const;

    // What the Escape restore brings back; order snapshots are taken when a
    // batch begins.
    const StoredChange &lastFixtureSideChange() const { return m_lastFixtureSideChange; }
    const StoredChange &lastControlChange() const { return m_lastControlChange; }
    const SelectionOrder &elementOrderSnapshot() const { return *m_elementOrder.snapshot; }
    const SelectionOrder &pixtureOrderSnapshot() const { return *m_pixtureOrder.snapshot; }

Q_SIGNALS:
    // At the end of the batch in which the current pixture container changed,
    // once per change (kNoObject: none).
    void pixtureContainerChanged(Archive::ObjectId pixtureContainerId);

protected:
    // The application uses instance(); tests make their own managers.
    TanselSelectionManager();

    void beginBatch() override;
    void endBatch() override;
    void prepareSelectionChange(IdChangeSet &deselected, IdChangeSet &selected) override;

private:
    // One call as one batch: clears `neighbours` first when the flags select
    // (and, with `onlyWhenAny`, the set has a bit set), then selects.
    void selectStandalone(quint32 kind, int number, Flags flags, std::initializer_list<quint32> neighbours);
    void selectStandalone(quint32 kind, const BitVector &numbers, Flags flags,
                          std::initializer_list<quint32> neighbours, bool onlyWhenAny);
    // Makes `container` current when it is not, emptying kind 98 and its
    // order; true when it switched.
    bool enterPixtureContainer(Archive::ObjectId container);

    // A live order and the snapshot taken when the current batch began. The
    // snapshot shares the live order until the order is next changed, so a
    // batch that leaves the order alone copies nothing. Neither is null.
    struct OrderTrack
    {
        OrderTrack();
        // The live order, copied first while the snapshot shares it.
        SelectionOrder &writable();

        std::shared_ptr<SelectionOrder> live;
        std::shared_ptr<const SelectionOrder> snapshot;
    };

    // Lists `number` at the end of the order when it is selected under
    // `kind` now, and drops it from the order otherwise.
    void updateOrder(OrderTrack &order, quint32 kind, quint32 number);
    // The same for every set bit of `numbers`, in ascending order.
    void updateOrder(OrderTrack &order, quint32 kind, const BitVector &numbers);

    OrderTrack m_elementOrder;
    OrderTrack m_pixtureOrder;
    Archive::ObjectId m_currentPixtureContainer = Archive::kNoObject;
    Archive::ObjectId m_announcedPixtureContainer = Archive::kNoObject;
    StoredChange m_lastFixtureSideChange;
    StoredChange m_lastControlChange;
};
