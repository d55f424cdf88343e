#pragma once

// One DALI group of a DALI interface (value code 132): its name and its
// members, one bit per short address (bit n set = short address n belongs to
// the group).
//
// Stored form: element 132 around {QString name; "bitset" element of 8
// bytes, byte j carrying short addresses 8j to 8j + 7, address 8j + k in
// bit k}.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

#include <bitset>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT DaliGroup
{
public:
    static constexpr int kRecordTag = 132;
    // Short addresses 0 to 63.
    static constexpr int kAddressCount = 64;
    using Members = std::bitset<kAddressCount>;

    DaliGroup() = default;
    DaliGroup(const QString &name, const Members &members) : m_name(name), m_members(members) {}

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const Members &members() const { return m_members; }
    void setMembers(const Members &members) { m_members = members; }
    // False for an address outside 0 to 63.
    bool hasMember(int address) const;

    // The fields inside element 132; the owner (or Archive::writeValue)
    // brackets them.
    void save(OutStream &stream) const;
    void load(InStream &stream);

    friend bool operator==(const DaliGroup &, const DaliGroup &) = default;

private:
    QString m_name;
    Members m_members;
};
