#pragma once

// The configuration that a device of another maker carries in the project
// (value record 754, "ThirdPartyDevices"): nothing, or the Advatek PixLite
// configuration. The name shown in the project and the flag "edited since the
// last successful upload" are common to every kind; a configuration holding
// nothing has neither.
//
// Stored form, inside element 754 (read and written by load/save):
//   name            QString   only in streams below format version 770
//   kind index      quint8    0 nothing, 1 Advatek
//   element 755               index 1: the Advatek settings (Advatek::DeviceConfig)
//   element 757               index 1, version 770 and later:
//                             modified bool, name QString
// Saves always write the current form.
//
// Thread: a plain value; that of its owner (the project's loading or editing
// thread).

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/third_party_devices/advatek/DeviceConfig.h"

#include <QtCore/QString>

#include <variant>

class InStream;
class OutStream;

namespace ThirdPartyDevices {

class LX_ENGINE_EXPORT DeviceConfig
{
public:
    static constexpr int kRecordTag = 754;
    // The record of the fields common to every kind (modified, name).
    static constexpr int kCommonRecordTag = 757;

    // The stored kind index.
    enum class Kind : quint8 {
        None = 0,
        Advatek = 1,
    };

    // Holds nothing.
    DeviceConfig() = default;
    DeviceConfig(Advatek::DeviceConfig config) : m_content(std::move(config)) {}

    Kind kind() const { return Kind(m_content.index()); }
    bool holdsNothing() const { return kind() == Kind::None; }

    // The configuration's name; empty when it holds nothing.
    QString name() const;
    // Stores the name as given; no effect when it holds nothing.
    void setName(const QString &name);
    // False when it holds nothing.
    bool modified() const;
    // Clears the flag after a successful upload; no effect when it holds nothing.
    void clearModified();

    // True when both hold nothing, or both hold Advatek configurations for
    // the same hardware type.
    static bool sameKind(const DeviceConfig &a, const DeviceConfig &b);

    // The Advatek configuration, or null when it holds another kind or
    // nothing. The pointer lives as long as this value holds that kind.
    const Advatek::DeviceConfig *advatekConfig() const { return std::get_if<Advatek::DeviceConfig>(&m_content); }
    Advatek::DeviceConfig *advatekConfig() { return std::get_if<Advatek::DeviceConfig>(&m_content); }

    // Replaces the content with the stored one (index 0 leaves nothing).
    // Throws std::runtime_error "Unhandled ThirdPartyDevices::DeviceConfig
    // stream in variant index" for an unknown kind index, and the stream's or
    // the Advatek record's errors on short or damaged input; the content is
    // then unspecified and the load of the owner fails.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const DeviceConfig &, const DeviceConfig &) = default;

private:
    // The alternatives in the order of their stored kind index.
    std::variant<std::monostate, Advatek::DeviceConfig> m_content;
};

} // namespace ThirdPartyDevices
