#pragma once

// An output universe (type code 189, array 30): a block of channels that one
// controller sends out over one protocol, onto whose channel ranges fixtures
// are patched. Its identity is its UniverseAddress; it also carries the
// per-protocol options of Art-Net and sACN universes, the unicast
// destinations, and the patch as two ordered sets of records, all owned by
// the universe.
//
// option means the transmission mode for Art-Net and the universe priority
// (0 to 200) for sACN. The 512 channel priorities (0 to 200, or 255: use the
// universe priority) and sacnMode are used by sACN universes only.
//
// Stored form (current): controller quint32; element 190 around the address;
// for Art-Net option quint8; for sACN option quint8, element "array" (34) of
// 512 quint8 priorities and sacnMode quint8; then element "set" (9) of IPv4
// addresses (quint32), "set" of PatchRecord (510) and "set" of XevPatchRecord
// (252). Older versions drop or change rows at versions 25, 28, 62, 72, 251,
// 254 and 362, and versions 700 to 704 carry one ignored quint32 at the end;
// load converts them all (see Universe.cpp).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction. The queries that resolve
// referenced objects read the given database on the calling thread.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/PatchRecord.h"
#include "components/lx_engine/output/UniverseAddress.h"
#include "components/lx_engine/output/XevPatchRecord.h"
#include "zephon_core/archive/ObjectBase.h"

#include <array>
#include <set>
#include <utility>

class LX_ENGINE_EXPORT Universe : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 189;
    static constexpr Archive::ArrayId kArrayId = 30;
    static constexpr quint16 kKindSacn = UniverseKind::Sacn;
    static constexpr quint16 kNoKind = UniverseKind::None;
    static constexpr int kChannelCount = 512;
    static constexpr quint8 kUseUniversePriority = 255;

    // Transmission modes (option for Art-Net, sacnMode for sACN).
    static constexpr quint8 kModeAutomatic = 0;
    static constexpr quint8 kModeBroadcast = 1;
    static constexpr quint8 kModeUnicast = 2;
    static constexpr quint8 kModeMulticast = 3;

    // Format versions at which the stored form changed.
    static constexpr quint16 kChannelPrioritiesVersion = 25;
    static constexpr quint16 kKeptChannelPrioritiesVersion = 28;
    static constexpr quint16 kXevPatchVersion = 62;
    static constexpr quint16 kXevTargetAsKeptVersion = 72;
    static constexpr quint16 kUnicastVersion = 251; // also the Art-Net mode byte
    static constexpr quint16 kSacnModeVersion = 254;
    static constexpr quint16 kPatchVersion = 362;
    static constexpr quint16 kFirstTrailingWordVersion = 700;
    static constexpr quint16 kLastTrailingWordVersion = 704;

    using ChannelValues = std::array<quint8, kChannelCount>;
    using PatchSet = std::set<PatchRecord>;
    using XevPatchSet = std::set<XevPatchRecord>;
    using UnicastSet = std::set<quint32>;

    // The registry's universe: no kind, empty sets; a load fills the rest.
    Universe();
    // A new universe of `controllerId` at `address`. Art-Net starts in
    // automatic mode; sACN with universe priority 100, every channel on the
    // universe priority, and multicast.
    Universe(qint32 controllerId, const UniverseAddress &address);

    // Object number of the owning controller (array 19); -1 for none.
    qint32 controllerId() const { return m_controllerId; }
    void setControllerId(qint32 controllerId) { m_controllerId = controllerId; }
    const UniverseAddress &address() const { return m_address; }
    void setAddress(const UniverseAddress &address) { m_address = address; }
    quint16 kind() const { return m_address.kind; }

    quint8 option() const { return m_option; }
    quint8 sacnMode() const { return m_sacnMode; }
    // option for Art-Net, sacnMode for sACN, 0 for other kinds.
    quint8 transmissionMode() const;
    // Sets option for Art-Net, sacnMode for sACN; nothing for other kinds.
    void setTransmissionMode(quint8 mode);
    // The universe priority; sets option only on an sACN universe.
    void setSacnPriority(quint8 priority);

    // Index 0 is channel 1.
    const ChannelValues &channelPriorities() const { return m_channelPriorities; }
    // One channel (zero-based), only on an sACN universe and below 512.
    void setChannelPriority(int channel, quint8 value);
    // All 512, only on an sACN universe.
    void setChannelPriorities(const ChannelValues &values);

    // Switches a YOX output between DMX (128) and SDI (256), keeping its
    // device and port; any other request leaves the universe unchanged.
    void setYoxOutputKind(quint16 kind);

    const UnicastSet &unicastAddresses() const { return m_unicastAddresses; }
    void setUnicastAddresses(const UnicastSet &addresses) { m_unicastAddresses = addresses; }

    const PatchSet &patch() const { return m_patch; }
    std::pair<PatchSet::const_iterator, bool> addPatchRecord(const PatchRecord &record);
    // Erases the record the set counts as equal, if any.
    void removePatchRecord(const PatchRecord &record);
    const XevPatchSet &xevPatch() const { return m_xevPatch; }
    std::pair<XevPatchSet::const_iterator, bool> addXevPatchRecord(const XevPatchRecord &record);
    void removeXevPatchRecord(const XevPatchRecord &record);

    // The number a user sees: DMX, Vostrand, sACN number + 1; KiNET and YOX
    // port + 1; DALI the interface's user number (lower 16 bits); others the
    // lower 16 bits of number. A DALI interface missing from `databaseId`
    // gives the stored number instead.
    quint16 displayNumber(Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;
    // Orders universes of one kind by the equipment that outputs them:
    // KiNET power supply user number << 16 | port; WUK device type << 8 |
    // device number; YOX device type << 24 | device number << 16 | port;
    // DALI the interface's user number; others the lower 16 bits of number.
    // A referenced object missing from `databaseId` is replaced by the stored
    // number (KiNET and YOX: number << 16 | port; WUK: lower 16 bits of
    // number; DALI: number).
    quint32 sortCode(Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;

    // Throws std::runtime_error (the stream's, or the "array" form's for more
    // than 512 stored priorities) on damaged input; the universe may then
    // hold part of the stored data.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A deep copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    bool isSacn() const { return m_address.kind == UniverseKind::Sacn; }

    qint32 m_controllerId = -1;
    UniverseAddress m_address;
    quint8 m_option = 0;
    ChannelValues m_channelPriorities;
    quint8 m_sacnMode = kModeMulticast;
    UnicastSet m_unicastAddresses;
    PatchSet m_patch;
    XevPatchSet m_xevPatch;
};
