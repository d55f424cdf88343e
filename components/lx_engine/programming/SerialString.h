#pragma once

// The byte string of the serial, Ethernet and touch triggers.
//
// Stored form: the two lists of TriggerParameterLists (bytes, then
// wildcards, records 168) inside element 164, which the owner opens.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/TriggerWildcard.h"

#include <QtCore/QByteArray>

#include <vector>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT SerialString
{
public:
    static constexpr int kRecordTag = 164;

    const QByteArray &bytes() const { return m_bytes; }
    void setBytes(const QByteArray &bytes) { m_bytes = bytes; }
    // The tokens that stand for values inside the bytes, in order.
    const std::vector<TriggerWildcard> &wildcards() const { return m_wildcards; }
    void setWildcards(const std::vector<TriggerWildcard> &wildcards) { m_wildcards = wildcards; }

    // The fields inside the owner's element. load replaces both lists and
    // throws the stream's std::runtime_error on short or damaged input
    // (counts above Archive::kMaxStoredCount included).
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const SerialString &, const SerialString &) = default;

private:
    QByteArray m_bytes;
    std::vector<TriggerWildcard> m_wildcards;
};
