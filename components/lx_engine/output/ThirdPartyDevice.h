#pragma once

// A pixel controller of another maker (an Advatek PixLite Mk3) that belongs
// to the installation (array 58): its key (product and device number), the
// controller it is attached to, its serial number in each project
// replication, and the configuration the program downloads from it, edits
// and uploads (which also holds the device's name).
//
// Stored form: the key (element 753); the controller's object number quint32
// (-1 as 0xFFFFFFFF); the serial numbers in the "map" form (replication
// quint32, serial QString, ascending); the configuration in element 754 (see
// components/lx_engine/third_party_devices/DeviceConfig.h, which carries the version gates).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/ThirdPartyDeviceKey.h"
#include "components/lx_engine/third_party_devices/DeviceConfig.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <map>

class LX_ENGINE_EXPORT ThirdPartyDevice : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 752;
    static constexpr Archive::ArrayId kArrayId = 58;
    static constexpr qint32 kNone = -1;

    // Type INVALID, number 0, no controller, no serial numbers and no
    // configuration: what the registry's factory makes for a load to fill.
    ThirdPartyDevice() = default;
    // Controller -1 and no serial numbers. A PixLite type (1 to 5) gets a new
    // Advatek configuration for that type with the type's port count; any
    // other type gets none.
    explicit ThirdPartyDevice(ThirdPartyDeviceKey key);

    const ThirdPartyDeviceKey &key() const { return m_key; }

    // Object number of the Controller (array 19) the device is attached to; -1 none.
    qint32 controllerId() const { return m_controllerId; }
    void setControllerId(qint32 controllerId) { m_controllerId = controllerId; }

    // ---- Serial numbers, by project replication (0 the base project) --------
    const std::map<quint32, QString> &serialNumbers() const { return m_serialNumbers; }
    // An empty text when the replication has no entry.
    QString serialNumber(quint32 replication) const;
    // Creates the entry when it is missing.
    void setSerialNumber(const QString &serial, quint32 replication);

    // ---- Configuration ---------------------------------------------------------
    const ThirdPartyDevices::DeviceConfig &config() const { return m_config; }
    // For the edit commands, on the transaction's copy.
    ThirdPartyDevices::DeviceConfig &config() { return m_config; }
    void setConfig(const ThirdPartyDevices::DeviceConfig &config) { m_config = config; }

    // The configuration's name; empty without a configuration.
    QString name() const { return m_config.name(); }
    // Line feeds become spaces; no effect without a configuration.
    void setName(const QString &name);

    // Stream errors and the configuration's format errors are thrown
    // (std::runtime_error) and abandon the load.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id and its own copy of the configuration.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    ThirdPartyDeviceKey m_key;
    qint32 m_controllerId = kNone;
    std::map<quint32, QString> m_serialNumbers;
    ThirdPartyDevices::DeviceConfig m_config;
};
