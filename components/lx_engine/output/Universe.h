#pragma once

// An output universe (array 30): the controller that outputs it, its kind
// (one bit per protocol; 16 is sACN, 0xFFFF no kind yet) and its 512
// per-channel values, which sACN universes use as per-channel priorities
// (0 to 200, or 255: the universe's own priority).
//
// Stand-in: holds these three fields only; the project model of devices and
// patch completes it with the universe's address, options, unicast
// destinations and patch. Its stored form (the three fields) is provisional
// until then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <array>

class LX_ENGINE_EXPORT Universe : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 189;
    static constexpr Archive::ArrayId kArrayId = 30;
    static constexpr quint16 kKindSacn = 16;
    static constexpr quint16 kNoKind = 0xFFFF;
    static constexpr int kChannelCount = 512;

    using ChannelValues = std::array<quint8, kChannelCount>;

    // Object number of the owning controller (array 19); -1 for none.
    qint32 controllerId() const { return m_controllerId; }
    void setControllerId(qint32 controllerId) { m_controllerId = controllerId; }
    quint16 kind() const { return m_kind; }
    void setKind(quint16 kind) { m_kind = kind; }
    // Index 0 is channel 1.
    const ChannelValues &channelPriorities() const { return m_channelPriorities; }
    void setChannelPriorities(const ChannelValues &values) { m_channelPriorities = values; }

    // Throws std::runtime_error "Universe channel count out of range" for a
    // stored count above kChannelCount; channels not stored keep their value.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    qint32 m_controllerId = -1;
    quint16 m_kind = kNoKind;
    ChannelValues m_channelPriorities{};
};
