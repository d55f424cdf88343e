#include "applications/lanterix/models/UniverseSortFilterModel.h"

#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/output/Universe.h"
#include "zephon_core/archive/ObjectAccess.h"

namespace {

// True when `value` names a set bit of `set`; a value outside it is absent.
bool inSet(const BitVector &set, qint64 value)
{
    return value >= 0 && quint64(value) < set.size() && set.test(std::size_t(value));
}

bool isDeviceProtocol(quint16 protocol)
{
    return protocol == UniverseKind::Kinet || protocol == UniverseKind::YoxDmx || protocol == UniverseKind::YoxSdi;
}

} // namespace

UniverseSortFilterModel::UniverseSortFilterModel(QObject *parent) : ArchiveObjectSortFilterModel(parent)
{
}

UniverseSortFilterModel::~UniverseSortFilterModel() = default;

void UniverseSortFilterModel::setController(qint32 controller)
{
    if (controller == m_controller)
        return;
    m_controller = controller;
    invalidateFilter();
}

void UniverseSortFilterModel::setIncludedProtocols(quint32 mask)
{
    if (mask == m_includedProtocols)
        return;
    m_includedProtocols = mask;
    invalidateFilter();
}

void UniverseSortFilterModel::setExcludedProtocols(quint32 mask)
{
    if (mask == m_excludedProtocols)
        return;
    m_excludedProtocols = mask;
    invalidateFilter();
}

void UniverseSortFilterModel::setArtNetNets(const BitVector &nets)
{
    if (nets == m_artNetNets)
        return;
    m_artNetNets = nets;
    invalidateFilter();
}

void UniverseSortFilterModel::setArtNetSubnets(const BitVector &subnets)
{
    if (subnets == m_artNetSubnets)
        return;
    m_artNetSubnets = subnets;
    invalidateFilter();
}

void UniverseSortFilterModel::setKinetDevices(const BitVector &devices)
{
    if (devices == m_kinetDevices)
        return;
    m_kinetDevices = devices;
    invalidateFilter();
}

void UniverseSortFilterModel::setYoxDevices(const BitVector &devices)
{
    if (devices == m_yoxDevices)
        return;
    m_yoxDevices = devices;
    invalidateFilter();
}

void UniverseSortFilterModel::setDevicesOfAnyController(bool any)
{
    if (any == m_devicesOfAnyController)
        return;
    m_devicesOfAnyController = any;
    invalidateFilter();
}

bool UniverseSortFilterModel::portCheckPasses(quint16 protocol, const QModelIndex &index) const
{
    if (protocol != UniverseKind::YoxDmx)
        return true;
    const qint64 device = index.data(kDeviceRole).toLongLong();
    if (device < 0 || device > qint64(std::numeric_limits<qint32>::max()))
        return true;
    const Archive::ConstObjectPtr<RemoteDevice> remote = Archive::getObject<RemoteDevice>(Archive::ObjectId(device));
    if (!remote)
        return true;
    const Archive::ConstObjectPtr<Universe> universe =
        Archive::getObject<Universe>(Archive::ObjectId(index.data(kObjectNumberRole).toUInt()));
    if (!universe)
        return true;
    return !remote->portMode(universe->address().port);
}

bool UniverseSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const qint32 controller = index.data(kControllerRole).toInt();
    const quint16 protocol = quint16(index.data(kProtocolRole).toUInt());

    if (m_includedProtocols != 0 && (protocol & m_includedProtocols) == 0)
        return false;
    if ((protocol & m_excludedProtocols) != 0)
        return false;

    if (protocol == UniverseKind::ArtNet) {
        if (m_artNetNets.size() != 0 && !inSet(m_artNetNets, index.data(kArtNetNetRole).toLongLong()))
            return false;
        if (m_artNetSubnets.size() != 0 && !inSet(m_artNetSubnets, index.data(kArtNetSubNetRole).toLongLong()))
            return false;
    } else if (isDeviceProtocol(protocol)) {
        const BitVector &devices = protocol == UniverseKind::Kinet ? m_kinetDevices : m_yoxDevices;
        if (devices.any()) {
            return inSet(devices, index.data(kDeviceRole).toLongLong()) && portCheckPasses(protocol, index)
                   && (m_devicesOfAnyController || controller == m_controller);
        }
    }

    if (controller == m_controller)
        return true;
    return isDeviceProtocol(protocol) && m_devicesOfAnyController && portCheckPasses(protocol, index);
}

bool UniverseSortFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (sortRole() == kNumericSortRole)
        return left.data(kNumericSortRole).toUInt() < right.data(kNumericSortRole).toUInt();
    return ArchiveObjectSortFilterModel::lessThan(left, right);
}
