#pragma once

// The sort and filter proxy that every universe list puts between the
// universe model and its view: hides universes by owning controller, by
// protocol, by Art-Net net and sub-net, and by the KiNET power supply or YOX
// device that outputs them.
//
// Stand-in: the filters are complete; sorting knows the numeric key (role
// 258) only, and every other sort role (the sort element of role 265
// included) falls back to the object-list order of the base proxy.
//
// Roles read from the source (column 0): 257 object number, 258 numeric sort
// key, 260 owning controller (signed, -1 none), 261 protocol bit, 262 Art-Net
// net, 263 Art-Net net and sub-net (port address >> 4), 264 number of the
// device that outputs the universe. A role that cannot be read counts as 0.
//
// Thread: GUI. The source model is borrowed, as with any proxy.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/util/ArchiveObjectSortFilterModel.h"
#include "zephon_core/util/BitVector.h"

class LANTERIX_EXPORT UniverseSortFilterModel : public ArchiveObjectSortFilterModel
{
    Q_OBJECT

public:
    // Roles of the universe model read here.
    static constexpr int kObjectNumberRole = 257;
    static constexpr int kNumericSortRole = 258;
    static constexpr int kUniverseNumberRole = 259;
    static constexpr int kControllerRole = 260;
    static constexpr int kProtocolRole = 261;
    static constexpr int kArtNetNetRole = 262;
    static constexpr int kArtNetSubNetRole = 263;
    static constexpr int kDeviceRole = 264;
    static constexpr int kSortElementRole = 265;

    // Controller -1, no protocol masks, empty sets, devices of any
    // controller accepted.
    explicit UniverseSortFilterModel(QObject *parent);
    ~UniverseSortFilterModel() override;

    // Each setter stores the value and refilters, unless it equals the
    // current one (bit sets: same size and same bits).
    void setController(qint32 controller);
    // Mask 0: any protocol.
    void setIncludedProtocols(quint32 mask);
    void setExcludedProtocols(quint32 mask);
    // Size 0: no filter. Indexed by net / by net × 16 + sub-net.
    void setArtNetNets(const BitVector &nets);
    void setArtNetSubnets(const BitVector &subnets);
    // No bit set: no filter. Indexed by device object number.
    void setKinetDevices(const BitVector &devices);
    void setYoxDevices(const BitVector &devices);
    // KiNET and YOX universes pass whatever their controller.
    void setDevicesOfAnyController(bool any);

    qint32 controller() const { return m_controller; }
    quint32 includedProtocols() const { return m_includedProtocols; }
    quint32 excludedProtocols() const { return m_excludedProtocols; }
    const BitVector &artNetNets() const { return m_artNetNets; }
    const BitVector &artNetSubnets() const { return m_artNetSubnets; }
    const BitVector &kinetDevices() const { return m_kinetDevices; }
    const BitVector &yoxDevices() const { return m_yoxDevices; }
    bool devicesOfAnyController() const { return m_devicesOfAnyController; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // Whether a YOX DMX universe's device port is in the DMX mode; true for
    // other protocols and for a device or universe not in the project.
    bool portCheckPasses(quint16 protocol, const QModelIndex &index) const;

    qint32 m_controller = -1;
    quint32 m_includedProtocols = 0;
    quint32 m_excludedProtocols = 0;
    BitVector m_artNetNets;
    BitVector m_artNetSubnets;
    BitVector m_kinetDevices;
    BitVector m_yoxDevices;
    bool m_devicesOfAnyController = true;
};
