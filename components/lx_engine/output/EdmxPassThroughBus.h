#pragma once

// One eDMX pass-through route (array 57): the controllers take one universe
// of Art-Net or sACN input and send it out of the listed output universes in
// place of the project's own output, reverting to the project when the input
// has been silent for the loss timeout.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "zephon_core/archive/ObjectBase.h"

#include <vector>

class LX_ENGINE_EXPORT EdmxPassThroughBus : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 710;
    static constexpr Archive::ArrayId kArrayId = 57;

    // Source protocols.
    static constexpr quint8 kProtocolNone = 0;
    static constexpr quint8 kProtocolArtNet = 2;
    static constexpr quint8 kProtocolSacn = 3;
    static constexpr quint16 kNoUniverse = 0xFFFF;

    const UserObjectId &userObjectId() const { return m_userObjectId; }
    void setUserObjectId(const UserObjectId &id) { m_userObjectId = id; }
    quint32 number() const { return m_userObjectId.number(); }
    void setNumber(quint32 number) { m_userObjectId.setNumber(number); }
    const QString &name() const { return m_userObjectId.name(); }
    // Line feeds become spaces.
    void setName(const QString &name) { m_userObjectId.setName(name); }

    quint8 sourceProtocol() const { return m_sourceProtocol; }
    void setSourceProtocol(quint8 protocol) { m_sourceProtocol = protocol; }
    // 0-based in the source protocol; kNoUniverse when not set.
    quint16 sourceUniverse() const { return m_sourceUniverse; }
    void setSourceUniverse(quint16 universe) { m_sourceUniverse = universe; }
    // Seconds without input before the output reverts to the project.
    quint16 lossTimeout() const { return m_lossTimeout; }
    void setLossTimeout(quint16 seconds) { m_lossTimeout = seconds; }

    // Object numbers of output universes (array 30), in the order added; no
    // number appears twice.
    const std::vector<quint32> &outputUniverses() const { return m_outputUniverses; }
    // Appends unless already present.
    void addOutputUniverse(quint32 universeId);
    bool hasOutputUniverse(quint32 universeId) const;
    // Does nothing when absent.
    void removeOutputUniverse(quint32 universeId);

    // Reads every older form. A universe number stored more than once is kept
    // once, at its first place. Stream errors are thrown (std::runtime_error).
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_userObjectId;
    quint8 m_sourceProtocol = kProtocolNone;
    quint16 m_sourceUniverse = 0;
    quint16 m_lossTimeout = 0;
    std::vector<quint32> m_outputUniverses;
};
