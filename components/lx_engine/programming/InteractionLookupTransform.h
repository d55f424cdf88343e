#pragma once

// The shared shape of the two lookup transform kinds (scenes and tags): the
// scene or tag number for each incoming number, indexed by that number.
//
// Stored form: "vector" element (6) {count quint32, each number quint32}.
//
// Thread: that of its owner.

#include "components/lx_engine/programming/InteractionTransformDefinition.h"
#include "zephon_core/archive/ArchiveValueTypes.h"

#include <vector>

template <class Kind>
class InteractionLookupTransform : public InteractionTransformKind<Kind>
{
public:
    // Position i holds the scene or tag number for the incoming number i.
    const std::vector<quint32> &table() const { return m_table; }
    void setTable(const std::vector<quint32> &table) { m_table = table; }

    // The scene or tag for the incoming number: table()[incoming]; kNoNumber
    // for a number outside the table (negative, or not below its size), so
    // any incoming number is safe.
    quint32 numberFor(qint64 incoming) const
    {
        if (incoming < 0 || quint64(incoming) >= m_table.size())
            return InteractionTransformDefinition::kNoNumber;
        return m_table[std::size_t(incoming)];
    }

    // Replaces the table; a stored count above the generic forms' limit or
    // short input throws std::runtime_error.
    void load(InStream &stream) override { Archive::readValue(stream, m_table); }
    void save(OutStream &stream) const override { Archive::writeValue(stream, m_table); }

private:
    std::vector<quint32> m_table;
};
