#pragma once

// A look sequence: an ordered map from a 32-bit key (ordered as unsigned,
// stored as int32) to a vector of int32 values, which look elements of the
// sequence types refer to by index.
//
// Stored inside an element tagged kRecordTag that its owner (the look) opens:
// a "map" element with the count and, per key, the key and a "vector"
// element of the values.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QtGlobal>

#include <map>
#include <vector>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT LookSequence
{
public:
    static constexpr int kRecordTag = 172;

    const std::map<quint32, std::vector<qint32>> &values() const { return m_values; }

    // Appends `value` to the vector of `key`, creating it.
    void add(quint32 key, qint32 value);
    // The vector of `key`; null when the key is absent. Valid until the
    // sequence changes.
    const std::vector<qint32> *findValues(quint32 key) const;
    // Appends to every key's vector a copy of its own first value, so that
    // a looping reader returns to its start.
    void closeLoops();

    // The fields inside the owner's element. Stream errors pass on; counts
    // are bounded by the generic forms.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const LookSequence &, const LookSequence &) = default;

private:
    std::map<quint32, std::vector<qint32>> m_values;
};
