#pragma once

// The six-byte hardware address of a network interface. A plain value that
// travels in a QVariant under the meta-type name "MacAddress"; any thread.
// Equal when all six bytes are equal, ordered byte by byte from the first.
// Its 48-bit integer form (used to store a chosen interface in preferences)
// puts the first byte in the most significant position; 0 means "none".

#include "os/OsGlobal.h"

#include <QtCore/QMetaType>

#include <array>
#include <compare>
#include <string>

class QDebug;

class QUELBY_OS_EXPORT MacAddress
{
public:
    using Bytes = std::array<quint8, 6>;

    constexpr MacAddress() = default;
    explicit constexpr MacAddress(const Bytes &bytes) : m_bytes(bytes) {}

    // The low 48 bits of `value`, first byte from bits 40-47; higher bits are ignored.
    static MacAddress fromUInt64(quint64 value);
    quint64 toUInt64() const;

    const Bytes &bytes() const { return m_bytes; }
    bool isNull() const { return m_bytes == Bytes{}; }

    // "xx:xx:xx:xx:xx:xx", lower-case hexadecimal.
    std::string toStdString() const;

    friend constexpr bool operator==(const MacAddress &, const MacAddress &) = default;
    friend constexpr std::strong_ordering operator<=>(const MacAddress &, const MacAddress &) = default;

private:
    Bytes m_bytes{};
};

// Diagnostics print the 48-bit integer form.
QUELBY_OS_EXPORT QDebug operator<<(QDebug debug, const MacAddress &address);

Q_DECLARE_METATYPE(MacAddress)
