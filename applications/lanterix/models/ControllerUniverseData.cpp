#include "applications/lanterix/models/ControllerUniverseData.h"

#include "applications/lanterix/models/UniverseSortFilterModel.h"
#include "components/lx_engine/appengine/UsageQueries.h"
#include "components/lx_engine/editor/TanselSelectionManager.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/KinetPowerSupply.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/output/Universe.h"
#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/util/ArchiveObjectModel.h"
#include "zephon_core/util/IdChangeSet.h"
#include "zephon_core/util/SelectionFilterModel.h"

#include <QtCore/QSignalBlocker>

#include <limits>
#include <set>

namespace {

constexpr quint32 kControllerKind = TanselSelectionManager::kControllerKind;
constexpr quint32 kRemoteDeviceKind = TanselSelectionManager::kRemoteDeviceKind;
constexpr quint32 kKinetPowerSupplyKind = TanselSelectionManager::kKinetPowerSupplyKind;
constexpr quint32 kUniverseKind = TanselSelectionManager::kUniverseKind;

// The remote devices whose universes the sheet can narrow to: the YOX20 and
// YOX10 nodes and the WUKG4 device.
bool isNarrowingDevice(quint8 type)
{
    return type == 109 || type == 110 || type == 114;
}

bool isYoxKind(quint16 kind)
{
    return kind == UniverseKind::YoxDmx || kind == UniverseKind::YoxSdi;
}

// The lowest set bit of `mask` as a protocol, or kNoProtocol for 0.
quint16 lowestProtocol(quint32 mask)
{
    if (mask == 0)
        return ControllerUniverseData::kNoProtocol;
    return quint16(mask & (~mask + 1));
}

quint32 channelCountOfKind(quint16 kind)
{
    UniverseAddress address;
    address.kind = kind;
    return address.channelCapacity();
}

bool sharesBit(quint32 protocol, quint32 mask)
{
    return protocol != ControllerUniverseData::kNoProtocol && (protocol & mask) != 0;
}

bool hasChannelCapacity(const Controller &controller)
{
    return controller.capacity() != 0;
}

} // namespace

ControllerUniverseData::ControllerUniverseData(QAbstractItemModel *universeModel, QObject *parent)
    : QObject(parent), m_selectedKinetPowerSupplies(kObjectBits), m_shownUniverses(kObjectBits)
{
    m_sortFilterModel = new UniverseSortFilterModel(this);
    m_sortFilterModel->setSourceModel(universeModel);
    m_sortFilterModel->setSortRole(UniverseSortFilterModel::kSortElementRole);
    m_sortFilterModel->setExcludedProtocols(kNoProtocol); // nothing passes until a protocol is applied
    m_sortFilterModel->setDynamicSortFilter(true);
    m_sortFilterModel->sort(0, Qt::AscendingOrder);

    m_selectionFilterModel = new SelectionFilterModel(TanselSelectionManager::instance(), qint32(kUniverseKind), this);
    m_selectionFilterModel->setSourceModel(m_sortFilterModel);
    m_selectionFilterModel->setShowAllWhenNoneSelected(true);

    connect(m_selectionFilterModel, &QAbstractItemModel::rowsInserted, this, &ControllerUniverseData::onProxyRowsChanged);
    connect(m_selectionFilterModel, &QAbstractItemModel::rowsRemoved, this, &ControllerUniverseData::onProxyRowsChanged);
    connect(m_selectionFilterModel, &QAbstractItemModel::layoutChanged, this, &ControllerUniverseData::onProxyRowsChanged);
    connect(m_selectionFilterModel, &QAbstractItemModel::modelReset, this, &ControllerUniverseData::onProxyRowsChanged);
}

ControllerUniverseData::~ControllerUniverseData() = default;

// ---- Records ----

ControllerUniverseData::ControllerRecord *ControllerUniverseData::currentRecord()
{
    const auto it = m_records.find(m_currentController);
    return it == m_records.end() ? nullptr : &it->second;
}

const ControllerUniverseData::ControllerRecord *ControllerUniverseData::currentRecord() const
{
    const auto it = m_records.find(m_currentController);
    return it == m_records.end() ? nullptr : &it->second;
}

const ControllerUniverseData::ControllerRecord *ControllerUniverseData::controllerRecord(Archive::ObjectId controller) const
{
    const auto it = m_records.find(controller);
    return it == m_records.end() ? nullptr : &it->second;
}

void ControllerUniverseData::refreshProtocolMask(Archive::ObjectId id, ControllerRecord &record) const
{
    quint32 mask = 0;
    const auto universes = UsageTracker::universeUsers(qint32(id));
    for (const quint32 number : *universes) {
        const Archive::ConstObjectPtr<Universe> universe = Archive::getObject<Universe>(number);
        if (!universe)
            continue;
        const quint16 kind = universe->kind();
        // Only real protocol bits: "no kind" would claim every protocol.
        if (kind == UniverseKind::None || kind == UniverseKind::Dvi || kind == UniverseKind::Dali)
            continue;
        mask |= kind;
    }
    Archive::ArrayIterator<KinetPowerSupply> supplies = Archive::arrayIterator(KinetPowerSupply::kArrayId);
    if (supplies.next())
        mask |= UniverseKind::Kinet;
    if (UsageTracker::hasYoxDmxUniverses())
        mask |= UniverseKind::YoxDmx;
    if (UsageTracker::hasYoxSpiUniverses())
        mask |= UniverseKind::YoxSdi;

    record.protocolMask = mask;
    if ((record.selectedProtocol & mask) == 0)
        record.selectedProtocol = lowestProtocol(mask);
}

void ControllerUniverseData::addController(Archive::ObjectId id, const Controller &controller)
{
    if (!hasChannelCapacity(controller) || m_records.count(id) != 0)
        return;
    ControllerRecord record;
    record.controllerNumber = qint32(controller.number());
    record.videoLayout = controller.videoLayoutId();
    refreshProtocolMask(id, record);
    m_records.emplace(id, std::move(record));
}

void ControllerUniverseData::removeController(Archive::ObjectId id)
{
    if (id == m_currentController)
        setCurrentController(Archive::kNoObject);
    m_records.erase(id);
}

Archive::ObjectId ControllerUniverseData::lowestNumberedController() const
{
    Archive::ObjectId best = Archive::kNoObject;
    qint32 bestNumber = 0;
    for (const auto &[id, record] : m_records) {
        if (best == Archive::kNoObject || record.controllerNumber < bestNumber) {
            best = id;
            bestNumber = record.controllerNumber;
        }
    }
    return best;
}

// ---- Lifecycle ----

void ControllerUniverseData::activateProject()
{
    Archive::ArrayIterator<Controller> controllers = Archive::arrayIterator(Controller::kArrayId);
    while (controllers.next())
        addController(controllers->objectId(), *controllers);
    setCurrentController(lowestNumberedController());
}

void ControllerUniverseData::deactivateProject()
{
    setUpdatesHeld(true);
    m_selectedKinetPowerSupplies.reset();
    // The next project's device numbers mean other devices: a set kept from
    // this one would hide its YOX universes.
    m_selectedRemoteDevices.reset();
    setCurrentController(Archive::kNoObject);
    m_records.clear();
    m_sortFilterModel->setController(-1);
    m_sortFilterModel->setExcludedProtocols(kNoProtocol);
    m_sortFilterModel->setKinetDevices(BitVector());
    m_sortFilterModel->setYoxDevices(BitVector());
    setUpdatesHeld(false);
    clearLayout();
}

void ControllerUniverseData::ensureController()
{
    if (m_currentController == Archive::kNoObject)
        setCurrentController(lowestNumberedController());
}

void ControllerUniverseData::setUpdatesHeld(bool held)
{
    if (held) {
        ++m_holdCount;
        return;
    }
    if (m_holdCount > 0)
        --m_holdCount;
    if (m_holdCount == 0 && m_dirty)
        rebuild();
}

void ControllerUniverseData::controllersChanged(const Archive::ArrayChangeSignal &signal)
{
    for (const Archive::ArrayObjectChange &change : signal.changes()) {
        const Archive::ConstObjectPtr<Controller> before(change.oldObject);
        const Archive::ConstObjectPtr<Controller> after(change.newObject);
        if (!after) {
            removeController(change.objectId);
        } else if (!before) {
            addController(change.objectId, *after);
        } else if (hasChannelCapacity(*before) == hasChannelCapacity(*after)) {
            const auto it = m_records.find(change.objectId);
            if (it != m_records.end() && it->second.controllerNumber != qint32(after->number()))
                it->second.controllerNumber = qint32(after->number());
        } else {
            if (hasChannelCapacity(*before))
                removeController(change.objectId);
            if (hasChannelCapacity(*after))
                addController(change.objectId, *after);
        }
    }
}

void ControllerUniverseData::onUniversesChanged(const Archive::ArrayChangeSignal &signal)
{
    if (m_dirty)
        rebuild();

    std::set<Archive::ObjectId> affected;
    bool all = false;
    for (const Archive::ArrayObjectChange &change : signal.changes()) {
        const Archive::ConstObjectPtr<Universe> before(change.oldObject);
        const Archive::ConstObjectPtr<Universe> after(change.newObject);
        if (before && after) {
            if (before->kind() != after->kind() && (isYoxKind(before->kind()) || isYoxKind(after->kind())))
                all = true;
            continue;
        }
        const Universe *universe = after ? after.get() : before.get();
        if (!universe)
            continue;
        affected.insert(Archive::ObjectId(universe->controllerId()));
        if (universe->kind() == UniverseKind::Kinet || isYoxKind(universe->kind()))
            all = true;
    }

    for (auto &[id, record] : m_records) {
        if (!all && affected.count(id) == 0)
            continue;
        const quint32 oldMask = record.protocolMask;
        const quint16 oldProtocol = record.selectedProtocol;
        refreshProtocolMask(id, record);
        if (id != m_currentController)
            continue;
        if (record.protocolMask != oldMask)
            Q_EMIT usedProtocolsChanged(record.protocolMask);
        if (record.selectedProtocol != oldProtocol)
            applyProtocol(record);
    }
}

void ControllerUniverseData::onSelectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected)
{
    const auto changed = [&](quint32 kind) { return deselected.contains(kind) || selected.contains(kind); };
    TanselSelectionManager *manager = TanselSelectionManager::instance();

    if (changed(kControllerKind) || changed(kKinetPowerSupplyKind)) {
        m_selectionFilterModel->invalidate();
        if (changed(kKinetPowerSupplyKind))
            setSelectedKinetPowerSupplies(manager->selection(kKinetPowerSupplyKind));
    }
    if (changed(kRemoteDeviceKind)) {
        BitVector devices = manager->selection(kRemoteDeviceKind);
        for (auto bit = devices.find_first(); bit != BitVector::npos; bit = devices.find_next(bit)) {
            const Archive::ConstObjectPtr<RemoteDevice> device = Archive::getObject<RemoteDevice>(Archive::ObjectId(bit));
            if (!device || !isNarrowingDevice(device->type()))
                devices.reset(bit);
        }
        setSelectedRemoteDevices(devices);
    }
    if (changed(kUniverseKind) && m_holdCount == 0) {
        m_selectionFilterModel->invalidate();
        const int only = SelectionManager::singleSelectedIndex(manager->selection(kUniverseKind));
        if (only >= 0) {
            if (const Archive::ConstObjectPtr<Universe> universe = Archive::getObject<Universe>(Archive::ObjectId(only)))
                setCurrentProtocol(universe->kind());
        }
    }
}

void ControllerUniverseData::onObjectsCreated(Archive::ArrayId arrayId, const BitVector &created)
{
    const auto first = created.find_first();
    if (first == BitVector::npos)
        return;
    if (arrayId == Controller::kArrayId) {
        setCurrentController(Archive::ObjectId(first));
        return;
    }
    if (arrayId != Universe::kArrayId)
        return;
    m_dirty = true;
    setUpdatesHeld(true);
    if (const Archive::ConstObjectPtr<Universe> universe = Archive::getObject<Universe>(Archive::ObjectId(first))) {
        setCurrentController(Archive::ObjectId(universe->controllerId()));
        if (ControllerRecord *record = currentRecord()) {
            if (record->selectedProtocol != universe->kind()) {
                record->selectedProtocol = universe->kind();
                applyProtocol(*record);
            }
        }
    }
    setUpdatesHeld(false);
}

// ---- Controller and protocol ----

void ControllerUniverseData::setCurrentController(Archive::ObjectId controller)
{
    if (controller == m_currentController)
        return;
    const ControllerRecord *old = currentRecord();
    const quint16 remembered = old ? old->selectedProtocol : kNoProtocol;

    m_currentController = controller;
    m_dirty = true;
    setUpdatesHeld(true);
    m_sortFilterModel->setController(qint32(controller));
    {
        // The protocol signals of applyProtocol are not for this change:
        // controllerChanged below tells the listeners.
        const QSignalBlocker blocker(this);
        if (controller == Archive::kNoObject) {
            rebuild();
        } else if (ControllerRecord *record = currentRecord()) {
            if (record->selectedProtocol == kNoProtocol) {
                if (sharesBit(remembered, record->protocolMask)) {
                    record->selectedProtocol = remembered;
                } else {
                    const quint16 lowest = lowestProtocol(record->protocolMask);
                    record->selectedProtocol = lowest == UniverseKind::Dali ? kNoProtocol : lowest;
                }
            }
            applyProtocol(*record);
        }
    }
    setUpdatesHeld(false);
    Q_EMIT controllerChanged(m_currentController);
}

void ControllerUniverseData::applyProtocol(ControllerRecord &record)
{
    Q_EMIT aboutToChangeProtocol();
    setUpdatesHeld(true);
    const quint16 protocol = record.selectedProtocol;
    if (protocol == UniverseKind::Kinet) {
        m_sortFilterModel->setKinetDevices(m_selectedKinetPowerSupplies);
        m_sortFilterModel->setYoxDevices(BitVector());
    } else if (isYoxKind(protocol)) {
        m_sortFilterModel->setYoxDevices(m_selectedRemoteDevices);
        m_sortFilterModel->setKinetDevices(BitVector());
    } else {
        m_sortFilterModel->setKinetDevices(BitVector());
        m_sortFilterModel->setYoxDevices(BitVector());
    }
    // The sub-net filter is the record's own: a filter left by another
    // controller's nets would hide this controller's universes.
    if (protocol == UniverseKind::ArtNet)
        m_sortFilterModel->setArtNetSubnets(record.selectedArtNetSubNets.any() ? record.selectedArtNetSubNets
                                                                               : record.subNetMask);
    m_sortFilterModel->setController(qint32(m_currentController));
    m_sortFilterModel->setExcludedProtocols(UniverseKind::Dali);
    m_sortFilterModel->setIncludedProtocols(protocol);
    m_dirty = true;
    setUpdatesHeld(false);

    Q_EMIT protocolChanged(protocol);
    if (protocol == UniverseKind::ArtNet)
        Q_EMIT selectedArtNetNetsChanged(record.selectedArtNetNets);
}

void ControllerUniverseData::setCurrentProtocol(quint16 protocol)
{
    ControllerRecord *record = currentRecord();
    if (!record || record->selectedProtocol == protocol)
        return;
    record->selectedProtocol = protocol;
    applyProtocol(*record);
}

quint16 ControllerUniverseData::currentProtocol() const
{
    const ControllerRecord *record = currentRecord();
    return record ? record->selectedProtocol : kNoProtocol;
}

qint32 ControllerUniverseData::currentVideoLayout() const
{
    const ControllerRecord *record = currentRecord();
    return record ? record->videoLayout : -1;
}

void ControllerUniverseData::setSelectedArtNetNets(const BitVector &nets)
{
    ControllerRecord *record = currentRecord();
    if (!record || record->selectedArtNetNets == nets)
        return;
    record->selectedArtNetNets = nets;
    if (nets.none()) {
        record->subNetMask.clear();
        record->selectedArtNetSubNets.clear();
    } else {
        record->subNetMask = BitVector(kSubNetBits);
        const std::size_t netCount = kSubNetBits / 16;
        for (auto net = nets.find_first(); net != BitVector::npos && net < netCount; net = nets.find_next(net)) {
            for (std::size_t sub = 0; sub < 16; ++sub)
                record->subNetMask.set(net * 16 + sub);
        }
        if (record->selectedArtNetSubNets.size() != 0) {
            record->selectedArtNetSubNets.resize(kSubNetBits);
            record->selectedArtNetSubNets &= record->subNetMask;
        }
    }
    if (record->selectedProtocol != UniverseKind::ArtNet)
        return;
    // The sub-nets still selected inside the new nets keep narrowing the
    // list, as they do when they are set themselves.
    setUpdatesHeld(true);
    m_sortFilterModel->setArtNetSubnets(record->selectedArtNetSubNets.any() ? record->selectedArtNetSubNets
                                                                            : record->subNetMask);
    setUpdatesHeld(false);
    Q_EMIT selectedArtNetNetsChanged(record->selectedArtNetNets);
    Q_EMIT selectedArtNetSubNetsChanged(record->selectedArtNetSubNets);
}

void ControllerUniverseData::setSelectedArtNetSubNets(const BitVector &subNets)
{
    ControllerRecord *record = currentRecord();
    if (!record || record->selectedArtNetSubNets == subNets)
        return;
    record->selectedArtNetSubNets = subNets;
    if (record->selectedProtocol != UniverseKind::ArtNet)
        return;
    setUpdatesHeld(true);
    m_sortFilterModel->setArtNetSubnets(subNets.any() ? subNets : record->subNetMask);
    setUpdatesHeld(false);
    Q_EMIT selectedArtNetSubNetsChanged(record->selectedArtNetSubNets);
}

BitVector ControllerUniverseData::selectedArtNetNets() const
{
    const ControllerRecord *record = currentRecord();
    return record ? record->selectedArtNetNets : BitVector();
}

BitVector ControllerUniverseData::selectedArtNetSubNets() const
{
    const ControllerRecord *record = currentRecord();
    return record ? record->selectedArtNetSubNets : BitVector();
}

void ControllerUniverseData::setSelectedKinetPowerSupplies(const BitVector &supplies)
{
    if (supplies == m_selectedKinetPowerSupplies)
        return;
    m_selectedKinetPowerSupplies = supplies;
    if (currentProtocol() != UniverseKind::Kinet)
        return;
    setUpdatesHeld(true);
    m_sortFilterModel->setController(qint32(m_currentController));
    m_sortFilterModel->setKinetDevices(supplies);
    setUpdatesHeld(false);
}

void ControllerUniverseData::setSelectedRemoteDevices(const BitVector &devices)
{
    if (devices == m_selectedRemoteDevices)
        return;
    m_selectedRemoteDevices = devices;
    if (!isYoxKind(currentProtocol()))
        return;
    setUpdatesHeld(true);
    m_sortFilterModel->setController(qint32(m_currentController));
    m_sortFilterModel->setYoxDevices(devices);
    setUpdatesHeld(false);
}

bool ControllerUniverseData::currentControllerUsesProtocol(quint32 mask) const
{
    const ControllerRecord *record = currentRecord();
    return record && (quint16(record->protocolMask) & quint16(mask)) != 0;
}

bool ControllerUniverseData::showAll() const
{
    return m_sortFilterModel->devicesOfAnyController();
}

void ControllerUniverseData::setShowAll(bool showAll)
{
    m_sortFilterModel->setDevicesOfAnyController(showAll);
}

// ---- Layout ----

void ControllerUniverseData::onProxyRowsChanged()
{
    m_dirty = true;
    if (m_holdCount == 0)
        rebuild();
}

void ControllerUniverseData::rebuild()
{
    if (!m_dirty)
        return;
    clearLayout();
    quint32 address = 0;
    const ControllerRecord *record = currentRecord();
    if (record && record->selectedProtocol != kNoProtocol) {
        const int rows = m_selectionFilterModel->rowCount();
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = m_selectionFilterModel->index(row, 0);
            const qint32 universe = index.data(UniverseSortFilterModel::kObjectNumberRole).toInt();
            const qint32 controller = index.data(UniverseSortFilterModel::kControllerRole).toInt();
            const quint32 number = index.data(UniverseSortFilterModel::kUniverseNumberRole).toUInt();
            const quint32 count =
                channelCountOfKind(quint16(index.data(UniverseSortFilterModel::kProtocolRole).toUInt()));
            addUniverse(universe, controller, number, address, count);
            address += count;
        }
    }
    m_channelSelection.resize(address);
    m_dirty = false;
    Q_EMIT universesChanged();
}

void ControllerUniverseData::clearLayout()
{
    m_shownUniverses.reset();
    m_universeNumbers.clear();
    m_universeRanges.clear();
    m_universesByAddress.clear();
    m_universeControllers.clear();
    clearChannelSelection();
    m_channelSelection.resize(0);
}

void ControllerUniverseData::addUniverse(qint32 universe, qint32 controller, quint32 universeNumber, quint32 start,
                                         quint32 count)
{
    if (universe >= 0 && std::size_t(universe) < m_shownUniverses.size())
        m_shownUniverses.set(std::size_t(universe));
    m_universeNumbers[universeNumber] = universe; // a later row with the same number replaces the earlier
    m_universeRanges[universe] = {start, count};
    m_universesByAddress[start] = universe;
    m_universeControllers[universe] = controller;
}

std::pair<qint32, qint32> ControllerUniverseData::universeAt(qint64 address) const
{
    if (address < 0 || address >= channelCount())
        return {-1, -1};
    auto it = m_universesByAddress.upper_bound(quint32(address));
    if (it == m_universesByAddress.begin())
        return {-1, -1};
    --it;
    const auto range = m_universeRanges.find(it->second);
    if (range == m_universeRanges.end() || quint64(address) >= quint64(range->second.first) + range->second.second)
        return {-1, -1};
    return {it->second, qint32(address - range->second.first)};
}

qint64 ControllerUniverseData::startAddress(Archive::ObjectId universe) const
{
    const auto it = m_universeRanges.find(qint32(universe));
    return it == m_universeRanges.end() ? -1 : qint64(it->second.first);
}

qint64 ControllerUniverseData::endAddress(Archive::ObjectId universe) const
{
    const auto it = m_universeRanges.find(qint32(universe));
    return it == m_universeRanges.end() ? -1 : qint64(it->second.first) + it->second.second;
}

qint32 ControllerUniverseData::controllerOfUniverse(Archive::ObjectId universe) const
{
    const auto it = m_universeControllers.find(qint32(universe));
    return it == m_universeControllers.end() ? -1 : it->second;
}

void ControllerUniverseData::setUniverseController(Archive::ObjectId universe, qint32 controller)
{
    m_universeControllers[qint32(universe)] = controller;
}

bool ControllerUniverseData::isUniverseShown(Archive::ObjectId universe) const
{
    return universe < m_shownUniverses.size() && m_shownUniverses.test(universe);
}

bool ControllerUniverseData::anyUniverseShown() const
{
    return m_shownUniverses.any();
}

bool ControllerUniverseData::isUniverseOnCurrentController(Archive::ObjectId universe) const
{
    const auto it = m_universeControllers.find(qint32(universe));
    return it != m_universeControllers.end() && Archive::ObjectId(it->second) == m_currentController;
}

bool ControllerUniverseData::isAddressOnCurrentController(qint64 address) const
{
    const qint32 universe = universeAt(address).first;
    return universe >= 0 && isUniverseOnCurrentController(Archive::ObjectId(universe));
}

int ControllerUniverseData::universeCount() const
{
    const ControllerRecord *record = currentRecord();
    return record && record->selectedProtocol != kNoProtocol ? m_selectionFilterModel->rowCount() : 0;
}

qint32 ControllerUniverseData::universeOfRow(int row) const
{
    if (row < 0 || row >= m_selectionFilterModel->rowCount())
        return -1;
    return m_selectionFilterModel->index(row, 0).data(UniverseSortFilterModel::kObjectNumberRole).toInt();
}

int ControllerUniverseData::channelCountOfRow(int row) const
{
    if (row < 0 || row >= m_selectionFilterModel->rowCount())
        return 0;
    return int(channelCountOfKind(
        quint16(m_selectionFilterModel->index(row, 0).data(UniverseSortFilterModel::kProtocolRole).toUInt())));
}

int ControllerUniverseData::rowOfUniverse(Archive::ObjectId universe) const
{
    const QModelIndex index = findArchiveObjectIndex(m_selectionFilterModel, universe);
    if (index.isValid())
        return index.row();
    // A source that is no ArchiveObjectModel: look the row up by its role.
    const int rows = m_selectionFilterModel->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (m_selectionFilterModel->index(row, 0).data(UniverseSortFilterModel::kObjectNumberRole).toUInt() == universe)
            return row;
    }
    return -1;
}

int ControllerUniverseData::rowOfUniverseNumber(quint32 universeNumber) const
{
    const auto it = m_universeNumbers.find(universeNumber);
    return it == m_universeNumbers.end() ? -1 : rowOfUniverse(Archive::ObjectId(it->second));
}

// ---- Channel selection ----

void ControllerUniverseData::selectionDidChange()
{
    if (m_selectionBatch > 0)
        m_pendingSelection = true;
    else
        Q_EMIT selectionChanged();
}

void ControllerUniverseData::clearChannelSelection()
{
    if (m_channelSelection.none())
        return;
    m_channelSelection.reset();
    selectionDidChange();
}

bool ControllerUniverseData::setChannelRange(qint64 start, qint64 count, bool select, bool keepRest)
{
    // Compared without forming start + count, which could overflow.
    if (start < 0 || count < 0 || start > channelCount() || count > channelCount() - start)
        return false;
    if (!keepRest)
        clearChannelSelection();
    if (count == 0)
        return true;
    m_channelSelection.set(std::size_t(start), std::size_t(count), select);
    selectionDidChange();
    return true;
}

void ControllerUniverseData::beginChannelSelection()
{
    ++m_selectionBatch;
}

void ControllerUniverseData::endChannelSelection()
{
    if (m_selectionBatch == 0)
        return;
    if (--m_selectionBatch == 0 && m_pendingSelection) {
        m_pendingSelection = false;
        Q_EMIT selectionChanged();
    }
}

bool ControllerUniverseData::isChannelSelected(qint64 address) const
{
    return address >= 0 && address < channelCount() && m_channelSelection.test(std::size_t(address));
}

void ControllerUniverseData::selectUniverseChannels(Archive::ObjectId universe, qint32 offset, qint32 count)
{
    const Archive::ConstObjectPtr<Universe> object = Archive::getObject<Universe>(universe);
    if (!object)
        return;
    clearChannelSelection();
    setCurrentController(Archive::ObjectId(object->controllerId()));

    TanselSelectionManager *manager = TanselSelectionManager::instance();
    manager->lock();
    if (object->kind() == UniverseKind::Kinet)
        manager->selectKinetPowerSupply(int(object->address().number),
                                        SelectionManager::Clear | SelectionManager::Select);
    else
        manager->clearKind(qint32(kKinetPowerSupplyKind));
    manager->clearKind(qint32(kUniverseKind));
    manager->unlock();

    setCurrentProtocol(object->kind());

    const qint64 start = startAddress(universe);
    if (start < 0)
        return;
    beginChannelSelection();
    setChannelRange(start + offset, count, true, false);
    endChannelSelection();
    Q_EMIT ensureChannelVisible(unsigned(start + offset));
}

void ControllerUniverseData::forEachSelectedChannel(
    const std::function<void(Archive::ObjectId universe, qint32 offset)> &function) const
{
    for (const auto &[universe, range] : m_universeRanges) {
        const std::size_t end = std::size_t(range.first) + range.second;
        if (range.first >= m_channelSelection.size())
            continue;
        for (auto bit = range.first == 0 ? m_channelSelection.find_first() : m_channelSelection.find_next(range.first - 1);
             bit != BitVector::npos && bit < end; bit = m_channelSelection.find_next(bit))
            function(Archive::ObjectId(universe), qint32(bit - range.first));
    }
}
