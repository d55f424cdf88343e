#pragma once

// A set of flags over an enumeration, held in an unsigned integer of a fixed
// width (Storage): the width is part of the type, so a set of day flags is
// always one byte wherever it is stored or copied. Flags combine with |, &
// and ^, are tested one by one with testFlag, and are converted to and from
// the raw bits with toInt / fromInt (bits beyond the enumeration's values are
// kept as given: stored forms carry them unchanged).
//
// A flag set is registered with the Qt meta-type system by its user, under
// the user's own name (Q_DECLARE_METATYPE / qRegisterMetaType beside the
// alias).
//
// Thread: a plain value; that of its owner.

#include <QtCore/qglobal.h>

#include <concepts>
#include <type_traits>

namespace Zephon {

template <class Enum, std::unsigned_integral Storage>
class Flags
{
    static_assert(std::is_enum_v<Enum>, "Flags needs an enumeration");

public:
    using EnumType = Enum;
    using StorageType = Storage;

    constexpr Flags() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): a single flag is a set.
    constexpr Flags(Enum flag) : m_bits(Storage(flag)) {}

    static constexpr Flags fromInt(Storage bits)
    {
        Flags flags;
        flags.m_bits = bits;
        return flags;
    }
    constexpr Storage toInt() const { return m_bits; }

    // True when every bit of `flag` is set; a zero flag is set only in the
    // empty set.
    constexpr bool testFlag(Enum flag) const
    {
        const Storage bits = Storage(flag);
        return bits == 0 ? m_bits == 0 : (m_bits & bits) == bits;
    }
    constexpr Flags &setFlag(Enum flag, bool on = true)
    {
        m_bits = on ? Storage(m_bits | Storage(flag)) : Storage(m_bits & Storage(~Storage(flag)));
        return *this;
    }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr explicit operator bool() const { return m_bits != 0; }

    constexpr Flags &operator|=(Flags other)
    {
        m_bits = Storage(m_bits | other.m_bits);
        return *this;
    }
    constexpr Flags &operator&=(Flags other)
    {
        m_bits = Storage(m_bits & other.m_bits);
        return *this;
    }
    constexpr Flags &operator^=(Flags other)
    {
        m_bits = Storage(m_bits ^ other.m_bits);
        return *this;
    }
    friend constexpr Flags operator|(Flags a, Flags b) { return a |= b; }
    friend constexpr Flags operator&(Flags a, Flags b) { return a &= b; }
    friend constexpr Flags operator^(Flags a, Flags b) { return a ^= b; }
    friend constexpr Flags operator|(Flags a, Enum b) { return a |= Flags(b); }
    friend constexpr Flags operator&(Flags a, Enum b) { return a &= Flags(b); }

    friend constexpr bool operator==(Flags a, Flags b) = default;

private:
    Storage m_bits = 0;
};

} // namespace Zephon

// Declares `a | b` of two single flags of FlagsType's enumeration, giving a
// FlagsType. Use it in the namespace of the enumeration, after the alias.
#define ZEPHON_DECLARE_FLAG_OPERATORS(FlagsType) \
    [[maybe_unused]] constexpr FlagsType operator|(FlagsType::EnumType a, FlagsType::EnumType b) \
    { \
        return FlagsType(a) | FlagsType(b); \
    }
