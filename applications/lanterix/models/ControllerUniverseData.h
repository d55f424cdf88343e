#pragma once

// The view model behind the patch editor's multi-universe sheet. For the open
// project it keeps, per controller, which output protocol is chosen and which
// Art-Net nets and sub-nets narrow the list (ControllerRecord), and for the
// current controller it lays the visible universes one after another in one
// linear space of channel addresses (logical addresses), so that the sheet
// draws them as one continuous grid and keeps one channel selection across
// them.
//
// The visible universes are the rows of a two-stage proxy stack over the
// universe model: the universe sort-filter model (controller, protocol,
// nets, power supplies and devices), then the selection filter model (only
// the selected universes while any is selected). Every change of the stack's
// rows marks the layout dirty; rebuilds run at once unless held
// (setUpdatesHeld), so that several filter changes cost one rebuild.
//
// Universe model roles read: 257 object number, 259 universe number, 260
// owning controller, 261 kind (see UniverseSortFilterModel for the rest).
//
// Thread: GUI only; input comes from the engine's change handlers, the
// selection manager and the patch widgets. Created by the application
// engine, which owns it; the universe model is borrowed and must outlive it;
// the proxy models are children of this object.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QObject>

#include <functional>
#include <map>
#include <utility>

class QAbstractItemModel;
class IdChangeSet;
class SelectionFilterModel;
class UniverseSortFilterModel;
class Controller;

namespace Archive {
class ArrayChangeSignal;
}

class LANTERIX_EXPORT ControllerUniverseData : public QObject
{
    Q_OBJECT

public:
    // No protocol selected.
    static constexpr quint16 kNoProtocol = 0xFFFF;
    // Bits of the universe, KiNET power-supply and universe-shown sets.
    static constexpr std::size_t kObjectBits = 10500;
    // Bits of the Art-Net sub-net sets: net × 16 + sub-net.
    static constexpr std::size_t kSubNetBits = 2048;

    struct ControllerRecord
    {
        qint32 controllerNumber = 0;
        // Video layout of controller types 4 and 5, else -1.
        qint32 videoLayout = -1;
        // OR of the protocol bits in use for the controller.
        quint32 protocolMask = 0;
        quint16 selectedProtocol = kNoProtocol;
        BitVector selectedArtNetNets;
        // Bits net × 16 to net × 16 + 15 of every selected net; empty when
        // no net is selected.
        BitVector subNetMask;
        BitVector selectedArtNetSubNets;
    };

    // Builds the proxy stack over `universeModel`; nothing passes it until a
    // protocol is applied.
    ControllerUniverseData(QAbstractItemModel *universeModel, QObject *parent = nullptr);
    ~ControllerUniverseData() override;

    // ---- Lifecycle and change input ----

    // Records every controller of the current database, then makes the one
    // with the lowest number current.
    void activateProject();
    // Forgets every record, the selected devices and the layout; nothing
    // passes the proxies.
    void deactivateProject();
    // Makes the lowest-numbered controller current when none is.
    void ensureController();
    // Change sets of the controllers (array 19) and universes (array 30).
    void controllersChanged(const Archive::ArrayChangeSignal &signal);
    void onUniversesChanged(const Archive::ArrayChangeSignal &signal);
    // For the selection manager's selectionChanged: a kind in either set
    // counts as changed.
    void onSelectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected);
    // Objects of `arrayId` were created (lowest number first); controllers
    // and universes only.
    void onObjectsCreated(Archive::ArrayId arrayId, const BitVector &created);
    // True raises the hold count; false lowers it (never below 0) and
    // rebuilds when it reaches 0 with the layout dirty.
    void setUpdatesHeld(bool held);

    // ---- Controller and protocol ----

    Archive::ObjectId currentController() const { return m_currentController; }
    // A controller object number, or -1 for none.
    void setCurrentController(Archive::ObjectId controller);
    void setCurrentProtocol(quint16 protocol);
    // kNoProtocol without a current record.
    quint16 currentProtocol() const;
    // -1 without a current record.
    qint32 currentVideoLayout() const;
    void setSelectedArtNetNets(const BitVector &nets);
    void setSelectedArtNetSubNets(const BitVector &subNets);
    // The current record's sets, or an empty set.
    BitVector selectedArtNetNets() const;
    BitVector selectedArtNetSubNets() const;
    void setSelectedKinetPowerSupplies(const BitVector &supplies);
    void setSelectedRemoteDevices(const BitVector &devices);
    // Null when the controller has no record. Valid until the next change.
    const ControllerRecord *controllerRecord(Archive::ObjectId controller) const;
    // True when a controller is current and its mask shares a bit with
    // `mask` (compared as 16-bit).
    bool currentControllerUsesProtocol(quint32 mask) const;
    // The sort-filter model's switch under which universes of other
    // controllers also pass.
    bool showAll() const;
    void setShowAll(bool showAll);
    UniverseSortFilterModel *sortFilterModel() const { return m_sortFilterModel; }

    // ---- Layout ----

    // (universe, channel offset) at a logical address, or (-1, -1).
    std::pair<qint32, qint32> universeAt(qint64 address) const;
    // First address / address behind the last channel; -1 when not laid out.
    qint64 startAddress(Archive::ObjectId universe) const;
    qint64 endAddress(Archive::ObjectId universe) const;
    // Owning controller of a laid-out universe, or -1.
    qint32 controllerOfUniverse(Archive::ObjectId universe) const;
    // Overrides the owner until the next rebuild.
    void setUniverseController(Archive::ObjectId universe, qint32 controller);
    bool isUniverseShown(Archive::ObjectId universe) const;
    bool anyUniverseShown() const;
    // False when the universe is not laid out.
    bool isUniverseOnCurrentController(Archive::ObjectId universe) const;
    // False when no universe lies at the address.
    bool isAddressOnCurrentController(qint64 address) const;
    // Rows of the selection filter model while a protocol is selected,
    // else 0.
    int universeCount() const;
    // -1 / 0 for a row outside the list.
    qint32 universeOfRow(int row) const;
    int channelCountOfRow(int row) const;
    // -1 when not in the list.
    int rowOfUniverse(Archive::ObjectId universe) const;
    int rowOfUniverseNumber(quint32 universeNumber) const;
    // The total number of laid-out channels.
    qint64 channelCount() const { return qint64(m_channelSelection.size()); }

    // ---- Channel selection ----

    void clearChannelSelection();
    // Selects (or deselects) `count` channels from `start`; unless
    // `keepRest`, clears the selection first. A range outside the layout
    // changes nothing and returns false.
    bool setChannelRange(qint64 start, qint64 count, bool select, bool keepRest);
    // Batch: only the outermost end announces a pending selectionChanged.
    void beginChannelSelection();
    void endChannelSelection();
    bool isChannelSelected(qint64 address) const;
    // Makes the universe's controller and protocol current, narrows the
    // application-wide selection to its power supply (KiNET) and selects
    // `count` channels from `offset` of it when it is laid out.
    void selectUniverseChannels(Archive::ObjectId universe, qint32 offset, qint32 count);
    // For every laid-out universe in object-number order, each selected
    // channel offset in ascending order.
    void forEachSelectedChannel(const std::function<void(Archive::ObjectId universe, qint32 offset)> &function) const;

Q_SIGNALS:
    void controllerChanged(Archive::ObjectId controllerId);
    void aboutToChangeProtocol();
    void protocolChanged(quint16 protocol);
    void usedProtocolsChanged(unsigned protocolMask);
    void selectedArtNetNetsChanged(const BitVector &nets);
    void selectedArtNetSubNetsChanged(const BitVector &subNets);
    void universesChanged();
    void selectionChanged();
    void ensureChannelVisible(unsigned logicalAddress);

private:
    ControllerRecord *currentRecord();
    const ControllerRecord *currentRecord() const;
    void addController(Archive::ObjectId id, const Controller &controller);
    void removeController(Archive::ObjectId id);
    // The controller with the lowest number (object order on a tie), or -1.
    Archive::ObjectId lowestNumberedController() const;
    void refreshProtocolMask(Archive::ObjectId id, ControllerRecord &record) const;
    void applyProtocol(ControllerRecord &record);
    void onProxyRowsChanged();
    void rebuild();
    void clearLayout();
    void addUniverse(qint32 universe, qint32 controller, quint32 universeNumber, quint32 start, quint32 count);
    void selectionDidChange();

    Archive::ObjectId m_currentController = Archive::kNoObject;
    std::map<Archive::ObjectId, ControllerRecord> m_records;
    std::map<qint32, qint32> m_universeControllers;
    // Universe -> (start address, channel count).
    std::map<qint32, std::pair<quint32, quint32>> m_universeRanges;
    // Start address -> universe, for address look-ups.
    std::map<quint32, qint32> m_universesByAddress;
    BitVector m_selectedKinetPowerSupplies;
    BitVector m_selectedRemoteDevices;
    BitVector m_shownUniverses;
    std::map<quint32, qint32> m_universeNumbers;
    UniverseSortFilterModel *m_sortFilterModel = nullptr;
    SelectionFilterModel *m_selectionFilterModel = nullptr;
    int m_holdCount = 0;
    bool m_dirty = false;
    int m_selectionBatch = 0;
    bool m_pendingSelection = false;
    BitVector m_channelSelection;
};
