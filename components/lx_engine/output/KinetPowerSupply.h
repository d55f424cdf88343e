#pragma once

// A KiNET power supply of the installation (array 21): its model from the
// KiNET power-supply list with the port count, protocol version and
// chromasic flag copied from that list, its IPv4 address, and its user
// number and name. A KiNET universe names its supply by this object's number
// and one of its ports, counted from 0.
//
// Projects older than format version 100 stored only a model code; the load
// parks it in the load context (LegacyStreamedData::kinetPowerSupplyModels)
// for the load migration that fills the model fields.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

class LX_ENGINE_EXPORT KinetPowerSupply : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 200;
    static constexpr Archive::ArrayId kArrayId = 21;
    // 10.0.0.0, where a new supply starts.
    static constexpr quint32 kDefaultIpAddress = 0x0A000000;

    KinetPowerSupply() = default;
    // A supply added from the power-supply list: the entry's model name,
    // port count, protocol version and chromasic flag; address 10.0.0.0,
    // number 0, empty name.
    KinetPowerSupply(const QString &type, quint32 portCount, quint8 kinetVersion, bool chromasic);

    // Model name, the key into the KiNET power-supply list.
    const QString &type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }
    quint32 portCount() const { return m_portCount; }
    void setPortCount(quint32 count) { m_portCount = count; }
    quint8 kinetVersion() const { return m_kinetVersion; }
    void setKinetVersion(quint8 version) { m_kinetVersion = version; }
    bool chromasic() const { return m_chromasic; }
    void setChromasic(bool chromasic) { m_chromasic = chromasic; }

    // IPv4, most significant byte first (0x0A000001 is 10.0.0.1).
    quint32 ipAddress() const { return m_ipAddress; }
    void setIpAddress(quint32 address) { m_ipAddress = address; }

    const UserObjectId &userObjectId() const { return m_userObjectId; }
    void setUserObjectId(const UserObjectId &id) { m_userObjectId = id; }
    quint32 number() const { return m_userObjectId.number(); }
    void setNumber(quint32 number) { m_userObjectId.setNumber(number); }
    const QString &name() const { return m_userObjectId.name(); }
    // Line feeds become spaces.
    void setName(const QString &name) { m_userObjectId.setName(name); }

    // A text stored last; the project model only stores, loads and copies it.
    const QString &supplyText() const { return m_supplyText; }
    void setSupplyText(const QString &text) { m_supplyText = text; }

    // Reads every older form. Below version 100 the model code goes to the
    // load context (value 2) under the object number (value 0); a stream
    // without that context reads the code and drops it. Stream errors are
    // thrown.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_type;
    quint32 m_portCount = 0;
    quint8 m_kinetVersion = 0;
    bool m_chromasic = false;
    quint32 m_ipAddress = kDefaultIpAddress;
    UserObjectId m_userObjectId;
    QString m_supplyText;
};
