#pragma once

// The identity of one networked unit (a controller, a touch panel, a remote
// device or another maker's pixel controller) independent of the project
// objects: its device type and the serial-number text the unit reports. Used
// as the key of the session table, discovery results, per-unit logins,
// uploads, the network views and the usage index.
//
// The type is one of two alternatives: 0, an own device-type code of the
// catalogue (8 bits, 255 "no type"), or 1, another maker's hardware type
// (16 bits, INVALID "no type"). Keys order by alternative, then type value,
// then serial (UTF-16 code units, case-sensitive), so ordered containers list
// every own unit before other makers' units. The null key is alternative 0,
// type 255, empty serial.
//
// Stored form (inside the caller's element; containers open kTypeCode around
// each key): alternative index u8 (absent before format version 761, meaning
// alternative 0), type u8 or u16 by alternative, serial QString.
//
// A plain value; any thread.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/ThirdPartyDevices.h"

#include <QtCore/QString>

#include <variant>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT NodeKey
{
public:
    static constexpr int kTypeCode = 380;
    // First format version that stores the alternative index.
    static constexpr quint16 kVariantIndexVersion = 761;
    static constexpr quint8 kNoOwnType = 255;

    using TypeVariant = std::variant<quint8, ThirdPartyDevices::HardwareType>;
    static constexpr std::size_t kOwnTypeIndex = 0;
    static constexpr std::size_t kThirdPartyTypeIndex = 1;

    NodeKey() = default;
    NodeKey(quint8 ownType, const QString &serial);
    NodeKey(ThirdPartyDevices::HardwareType hardwareType, const QString &serial);

    const TypeVariant &type() const { return m_type; }
    std::size_t typeIndex() const { return m_type.index(); }
    const QString &serial() const { return m_serial; }

    // The own type code, or 255 for a key of the other alternative.
    quint8 ownType() const;
    // The other maker's hardware type, or INVALID for an own-type key.
    ThirdPartyDevices::HardwareType hardwareType() const;

    // The type is not the "no type" value of its alternative.
    bool hasType() const;
    // No type and an empty serial.
    bool isNull() const;
    // Own controller codes 1 to 10; every known product of another maker.
    bool isController() const;
    // The units that answer the program's own discovery and session protocol;
    // other makers' units are always discoverable.
    bool isDiscoverable() const;

    // Neither opens an element. read throws std::runtime_error "Unhandled
    // NodeKey::TypeVariant variant index" for an index other than 0 or 1, and
    // the stream's errors; the key is unchanged after a throw.
    void read(InStream &stream);
    void write(OutStream &stream) const;

    friend LX_ENGINE_EXPORT bool operator==(const NodeKey &a, const NodeKey &b);
    friend LX_ENGINE_EXPORT bool operator<(const NodeKey &a, const NodeKey &b);

private:
    TypeVariant m_type{kNoOwnType};
    QString m_serial;
};

// The display name of the key's type: an own type through deviceTypeName
// under `brand`, another maker's type through hardwareTypeName (brand unused).
[[nodiscard]] LX_ENGINE_EXPORT QString deviceTypeKeyName(const NodeKey &key, int brand, bool shortForm);
// The long type name, " (", the serial, ")".
[[nodiscard]] LX_ENGINE_EXPORT QString nodeKeyDisplayName(const NodeKey &key, int brand);
// Own type: manufacturerName(brand, form), decided by the brand; another
// maker's type: its maker's name (short for `form` other than 0), "???" for
// a type outside the product table.
[[nodiscard]] LX_ENGINE_EXPORT QString nodeKeyManufacturerName(const NodeKey &key, int brand, int form);
