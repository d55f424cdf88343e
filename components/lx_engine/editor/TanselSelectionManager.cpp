#include "components/lx_engine/editor/TanselSelectionManager.h"

#include <limits>
#include <vector>

namespace {

// Holds the manager's lock for one operation, so the operation announces at
// most once, at its end.
class Batch
{
public:
    explicit Batch(SelectionManager &manager) : m_manager(manager) { m_manager.lock(); }
    ~Batch() { m_manager.unlock(); }
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

private:
    SelectionManager &m_manager;
};

constexpr quint32 kNoContainerByte = 0xFF;
constexpr quint32 kFirstKeyWithoutSlot = 0xFFFFFF00u;

// Kinds whose changes make up the stored fixture-side change.
constexpr quint32 kFixtureSideKinds[] = {TanselSelectionManager::kFixtureKind, TanselSelectionManager::kElementKind,
                                         TanselSelectionManager::kFixtureInstanceKind,
                                         TanselSelectionManager::kPixtureKind};

// An unsigned number for the base's int interface; numbers that do not fit
// become -1, which the base ignores.
int asNumber(quint32 number)
{
    return number > quint32(std::numeric_limits<int>::max()) ? -1 : int(number);
}

bool touchesKind(const IdChangeSet &deselected, const IdChangeSet &selected, quint32 kind)
{
    return deselected.contains(kind) || selected.contains(kind);
}

// `kind`'s bits of `from` into `to`, when present.
void copyKind(const IdChangeSet &from, IdChangeSet &to, quint32 kind)
{
    if (from.contains(kind))
        to.bitsOf(kind) = from.bits(kind);
}

} // namespace

TanselSelectionManager::OrderTrack::OrderTrack()
    : live(std::make_shared<SelectionOrder>()), snapshot(live)
{
}

TanselSelectionManager::SelectionOrder &TanselSelectionManager::OrderTrack::writable()
{
    if (snapshot == live)
        live = std::make_shared<SelectionOrder>(*live);
    return *live;
}

const QList<std::pair<quint32, int>> &TanselSelectionManager::kindCapacities()
{
    // Content targets get 51199 bits, not 51200: the largest key that fits
    // is 51198.
    static const QList<std::pair<quint32, int>> table{
        {kFixtureKind, 60000},          {kElementKind, 60000},         {kFixtureInstanceKind, 60000},
        {kStaticSceneKind, 1000},       {kDaliInterfaceKind, 500},     {kDaliSceneKind, 16},
        {kPixelMatrixKind, 256},        {kTimelineKind, 1000},         {kTriggerKind, 1024},
        {kTriggerConditionKind, 4096},  {kTriggerActionKind, 4096},    {kLayoutKind, 64},
        {kControllerKind, 40},          {kRemoteDeviceKind, 1024},     {kKinetPowerSupplyKind, 10500},
        {kInterfacePageKind, 10240},    {kInterfacePageSwitcherKind, 10240}, {kInterfaceControlKind, 163840},
        {kUniverseKind, 10500},         {kCompositionKind, 100},       {kPixtureKind, 512000},
        {kContentTargetKind, 51199},    {kAdjustmentKind, 100},        {kThirdPartyDeviceKind, 1024},
    };
    return table;
}

TanselSelectionManager *TanselSelectionManager::instance()
{
    // Never destroyed: models and views may still reach it while the
    // process's statics are torn down.
    static TanselSelectionManager *const s_instance = new TanselSelectionManager();
    return s_instance;
}

TanselSelectionManager::TanselSelectionManager() : SelectionManager(kindCapacities(), nullptr) {}

TanselSelectionManager::~TanselSelectionManager() = default;

void TanselSelectionManager::clearKind(qint32 kind)
{
    Batch batch(*this);
    switch (kind) {
    case -1:
        clearSelection(kAllKinds);
        m_elementOrder.writable().clear();
        m_pixtureOrder.writable().clear();
        break;
    case qint32(kFixtureKind):
    case qint32(kElementKind):
    case qint32(kFixtureInstanceKind):
        clearSelection(kFixtureKind);
        clearSelection(kElementKind);
        clearSelection(kFixtureInstanceKind);
        m_elementOrder.writable().clear();
        break;
    case qint32(kPixtureKind):
        clearSelection(kPixtureKind);
        m_pixtureOrder.writable().clear();
        break;
    default:
        clearSelection(quint32(kind));
        break;
    }
}

void TanselSelectionManager::selectFixture(int fixture, Flags flags)
{
    Batch batch(*this);
    select(kFixtureKind, fixture, flags);
}

void TanselSelectionManager::selectElement(int element, Flags flags)
{
    Batch batch(*this);
    if (flags.testFlag(Clear)) {
        clearSelection(kFixtureKind);
        clearSelection(kFixtureInstanceKind);
        m_elementOrder.writable().clear();
    }
    select(kElementKind, element, flags);
    if (element >= 0)
        updateOrder(m_elementOrder, kElementKind, quint32(element));
}

void TanselSelectionManager::selectFixtureInstance(int instance, Flags flags)
{
    Batch batch(*this);
    if (flags.testFlag(Clear)) {
        clearSelection(kFixtureKind);
        clearSelection(kElementKind);
        m_elementOrder.writable().clear();
    }
    select(kFixtureInstanceKind, instance, flags);
}

void TanselSelectionManager::selectStandalone(quint32 kind, int number, Flags flags,
                                              std::initializer_list<quint32> neighbours)
{
    Batch batch(*this);
    if (flags.testFlag(Select)) {
        for (quint32 neighbour : neighbours)
            clearSelection(neighbour);
    }
    select(kind, number, flags);
}

void TanselSelectionManager::selectStandalone(quint32 kind, const BitVector &numbers, Flags flags,
                                              std::initializer_list<quint32> neighbours, bool onlyWhenAny)
{
    Batch batch(*this);
    if (flags.testFlag(Select) && (!onlyWhenAny || numbers.any())) {
        for (quint32 neighbour : neighbours)
            clearSelection(neighbour);
    }
    select(kind, numbers, flags);
}

void TanselSelectionManager::selectStaticScene(int scene, Flags flags)
{
    selectStandalone(kStaticSceneKind, scene, flags, {});
}

void TanselSelectionManager::selectStaticScenes(const BitVector &scenes, Flags flags)
{
    selectStandalone(kStaticSceneKind, scenes, flags, {}, false);
}

void TanselSelectionManager::selectDaliInterface(int daliInterface, Flags flags)
{
    selectStandalone(kDaliInterfaceKind, daliInterface, flags, {});
}

void TanselSelectionManager::selectDaliScene(int scene, Flags flags)
{
    selectStandalone(kDaliSceneKind, scene, flags, {});
}

void TanselSelectionManager::selectController(int controller, Flags flags)
{
    selectStandalone(kControllerKind, controller, flags,
                     {kRemoteDeviceKind, kThirdPartyDeviceKind, kKinetPowerSupplyKind});
}

void TanselSelectionManager::selectControllers(const BitVector &controllers, Flags flags)
{
    selectStandalone(kControllerKind, controllers, flags,
                     {kRemoteDeviceKind, kThirdPartyDeviceKind, kKinetPowerSupplyKind}, true);
}

void TanselSelectionManager::selectRemoteDevice(int device, Flags flags)
{
    selectStandalone(kRemoteDeviceKind, device, flags, {kControllerKind, kThirdPartyDeviceKind});
}

void TanselSelectionManager::selectRemoteDevices(const BitVector &devices, Flags flags)
{
    selectStandalone(kRemoteDeviceKind, devices, flags, {kControllerKind, kThirdPartyDeviceKind}, true);
}

void TanselSelectionManager::selectThirdPartyDevice(int device, Flags flags)
{
    selectStandalone(kThirdPartyDeviceKind, device, flags, {kControllerKind, kRemoteDeviceKind});
}

void TanselSelectionManager::selectThirdPartyDevices(const BitVector &devices, Flags flags)
{
    selectStandalone(kThirdPartyDeviceKind, devices, flags, {kControllerKind, kRemoteDeviceKind}, true);
}

void TanselSelectionManager::selectKinetPowerSupply(int supply, Flags flags)
{
    selectStandalone(kKinetPowerSupplyKind, supply, flags, {});
}

void TanselSelectionManager::selectKinetPowerSupplies(const BitVector &supplies, Flags flags)
{
    selectStandalone(kKinetPowerSupplyKind, supplies, flags, {}, false);
}

void TanselSelectionManager::selectUniverse(int universe, Flags flags)
{
    selectStandalone(kUniverseKind, universe, flags, {});
}

void TanselSelectionManager::selectUniverses(const BitVector &universes, Flags flags)
{
    selectStandalone(kUniverseKind, universes, flags, {}, false);
}

void TanselSelectionManager::selectTrigger(int trigger, Flags flags)
{
    selectStandalone(kTriggerKind, trigger, flags, {kTriggerConditionKind, kTriggerActionKind});
}

void TanselSelectionManager::selectTriggers(const BitVector &triggers, Flags flags)
{
    selectStandalone(kTriggerKind, triggers, flags, {kTriggerConditionKind, kTriggerActionKind}, false);
}

void TanselSelectionManager::selectInterfacePage(int page, Flags flags)
{
    selectStandalone(kInterfacePageKind, page, flags, {kInterfacePageSwitcherKind, kInterfaceControlKind});
}

void TanselSelectionManager::selectInterfacePages(const BitVector &pages, Flags flags)
{
    selectStandalone(kInterfacePageKind, pages, flags, {kInterfacePageSwitcherKind, kInterfaceControlKind}, false);
}

void TanselSelectionManager::selectInterfacePageSwitcher(int switcher, Flags flags)
{
    selectStandalone(kInterfacePageSwitcherKind, switcher, flags, {kInterfacePageKind, kInterfaceControlKind});
}

void TanselSelectionManager::selectInterfacePageSwitchers(const BitVector &switchers, Flags flags)
{
    selectStandalone(kInterfacePageSwitcherKind, switchers, flags, {kInterfacePageKind, kInterfaceControlKind},
                     false);
}

void TanselSelectionManager::selectInterfaceControl(int control, Flags flags)
{
    selectStandalone(kInterfaceControlKind, control, flags, {kInterfacePageKind, kInterfacePageSwitcherKind});
}

void TanselSelectionManager::selectInterfaceDuzirire(const BitVector &controls, Flags flags)
{
    selectStandalone(kInterfaceControlKind, controls, flags, {kInterfacePageKind, kInterfacePageSwitcherKind},
                     false);
}

void TanselSelectionManager::selectTriggerCondition(int condition, Flags flags)
{
    selectStandalone(kTriggerConditionKind, condition, flags, {kTriggerKind, kTriggerActionKind});
}

void TanselSelectionManager::selectTriggerAction(int action, Flags flags)
{
    selectStandalone(kTriggerActionKind, action, flags, {kTriggerKind, kTriggerConditionKind});
}

void TanselSelectionManager::selectPixelMatrix(int matrix)
{
    selectStandalone(kPixelMatrixKind, matrix, Clear | Select, {});
}

void TanselSelectionManager::selectTimeline(int timeline)
{
    selectStandalone(kTimelineKind, timeline, Clear | Select, {});
}

void TanselSelectionManager::selectComposition(int composition)
{
    // -1 would ask "anything selected" below.
    if (composition < 0 || isSelected(kCompositionKind, composition))
        return;
    Batch batch(*this);
    clearSelection(kContentTargetKind);
    select(kCompositionKind, composition, Clear | Select);
}

void TanselSelectionManager::selectAdjustment(int adjustment, Flags flags)
{
    Batch batch(*this);
    if (flags.testFlag(Clear))
        clearSelection(kAdjustmentKind);
    clearSelection(kContentTargetKind);
    select(kAdjustmentKind, adjustment, flags);
}

void TanselSelectionManager::selectContentTarget(quint32 key, Flags flags)
{
    const int composition = int(key >> 8); // at most 0xFFFFFF
    const BitVector &compositions = selection(kCompositionKind);
    const bool compositionSelected = isSelected(kCompositionKind, composition);
    if (!flags.testFlag(Clear) && !flags.testFlag(Select) && flags.testFlag(Deselect) && !compositionSelected)
        return;

    Batch batch(*this);
    if (flags.testFlag(Clear)) {
        clearSelection(kContentTargetKind);
    } else if (flags.testFlag(Select)) {
        const std::size_t selectedCount = compositions.count();
        if (selectedCount > (compositionSelected ? 1u : 0u)) {
            clearSelection(kContentTargetKind);
            clearSelection(kCompositionKind);
        }
    }
    clearSelection(kAdjustmentKind);
    select(kContentTargetKind, asNumber(key), flags);
    if (flags.testFlag(Select))
        select(kCompositionKind, composition, Select);
}

bool TanselSelectionManager::enterPixtureContainer(Archive::ObjectId container)
{
    if (container == m_currentPixtureContainer)
        return false;
    m_currentPixtureContainer = container;
    clearSelection(kPixtureKind);
    m_pixtureOrder.writable().clear();
    return true;
}

void TanselSelectionManager::selectPixture(quint32 key, Flags flags)
{
    const quint32 containerByte = key & 0xFFu;
    const Archive::ObjectId container = containerByte == kNoContainerByte ? Archive::kNoObject : containerByte;
    const int slot = key >= kFirstKeyWithoutSlot ? -1 : int(key >> 8);
    if (container != m_currentPixtureContainer && flags == Flags(Deselect))
        return;

    Batch batch(*this);
    if (enterPixtureContainer(container))
        flags |= Clear;
    if (flags.testFlag(Clear)) {
        clearSelection(kPixtureKind);
        m_pixtureOrder.writable().clear();
    }
    select(kPixtureKind, slot, flags);
    if (slot >= 0)
        updateOrder(m_pixtureOrder, kPixtureKind, quint32(slot));
}

void TanselSelectionManager::selectPixtures(Archive::ObjectId container, const BitVector &pixtures, Flags flags,
                                            bool unordered)
{
    if (container != m_currentPixtureContainer && flags == Flags(Deselect))
        return;

    Batch batch(*this);
    if (enterPixtureContainer(container))
        flags |= Clear;
    if (flags.testFlag(Clear)) {
        clearSelection(kPixtureKind);
        m_pixtureOrder.writable().clear();
    }
    select(kPixtureKind, pixtures, flags);
    if (selection(kPixtureKind).none()) {
        if (!m_pixtureOrder.live->empty())
            m_pixtureOrder.writable().clear();
    } else if (!unordered) {
        updateOrder(m_pixtureOrder, kPixtureKind, pixtures);
    }
}

quint32 TanselSelectionManager::elementSelectionOrder(quint32 element) const
{
    const SelectionOrder &order = *m_elementOrder.live;
    const auto &byNumber = order.get<1>();
    const auto it = byNumber.find(element);
    if (it == byNumber.end())
        return 0;
    return quint32(order.project<0>(it) - order.begin());
}

void TanselSelectionManager::updateOrder(OrderTrack &order, quint32 kind, quint32 number)
{
    const int asInt = asNumber(number);
    // -1 would ask whether anything of the kind is selected.
    const bool selected = asInt >= 0 && isSelected(kind, asInt);
    const auto &listed = order.live->get<1>();
    const auto found = listed.find(number);
    if (!selected) {
        if (found != listed.end())
            order.writable().get<1>().erase(number);
        return;
    }
    SelectionOrder &writable = order.writable();
    const auto it = writable.get<1>().find(number);
    if (it == writable.get<1>().end())
        writable.push_back(number);
    else
        writable.relocate(writable.end(), writable.project<0>(it));
}

void TanselSelectionManager::updateOrder(OrderTrack &order, quint32 kind, const BitVector &numbers)
{
    if (numbers.none())
        return;
    // Moving each number to the end in ascending order leaves the numbers
    // not given in their order, followed by the given ones that are
    // selected, ascending; building that at once keeps a large set linear
    // instead of moving the list once per number.
    const BitVector &selected = selection(kind);
    std::vector<quint32> rebuilt;
    rebuilt.reserve(order.live->size() + numbers.count());
    for (quint32 number : *order.live) {
        if (number >= numbers.size() || !numbers.test(number))
            rebuilt.push_back(number);
    }
    for (std::size_t n = numbers.find_first(); n != BitVector::npos; n = numbers.find_next(n)) {
        if (n < selected.size() && selected.test(n))
            rebuilt.push_back(quint32(n));
    }
    SelectionOrder &writable = order.writable();
    writable.clear();
    writable.insert(writable.end(), rebuilt.begin(), rebuilt.end());
}

void TanselSelectionManager::beginBatch()
{
    m_elementOrder.snapshot = m_elementOrder.live;
    m_pixtureOrder.snapshot = m_pixtureOrder.live;
}

void TanselSelectionManager::endBatch()
{
    if (m_currentPixtureContainer == m_announcedPixtureContainer)
        return;
    m_announcedPixtureContainer = m_currentPixtureContainer;
    Q_EMIT pixtureContainerChanged(m_currentPixtureContainer);
}

void TanselSelectionManager::prepareSelectionChange(IdChangeSet &deselected, IdChangeSet &selected)
{
    bool fixtureSide = false;
    for (quint32 kind : kFixtureSideKinds)
        fixtureSide = fixtureSide || touchesKind(deselected, selected, kind);
    if (fixtureSide) {
        m_lastFixtureSideChange = StoredChange();
        for (quint32 kind : kFixtureSideKinds) {
            copyKind(deselected, m_lastFixtureSideChange.deselected, kind);
            copyKind(selected, m_lastFixtureSideChange.selected, kind);
        }
        m_lastFixtureSideChange.pixtureContainer = m_currentPixtureContainer;
    } else if (touchesKind(deselected, selected, kInterfaceControlKind)) {
        m_lastControlChange = StoredChange();
        copyKind(deselected, m_lastControlChange.deselected, kInterfaceControlKind);
        copyKind(selected, m_lastControlChange.selected, kInterfaceControlKind);
    }
}
