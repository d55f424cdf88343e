#pragma once

// The shared shape of the two "Advance" transform kinds (scenes and tags):
// the numbers stepped through in order, and two option bytes whose meaning
// the evaluating side gives them.
//
// Stored form: "vector" element (6) {count quint32, each number quint32};
// optionA quint8; optionB quint8.
//
// Thread: that of its owner.

#include "components/lx_engine/programming/InteractionTransformDefinition.h"
#include "zephon_core/archive/ArchiveValueTypes.h"

#include <vector>

template <class Kind>
class InteractionAdvanceTransform : public InteractionTransformKind<Kind>
{
public:
    // Scene or tag numbers.
    const std::vector<quint32> &sequence() const { return m_sequence; }
    void setSequence(const std::vector<quint32> &sequence) { m_sequence = sequence; }
    quint8 optionA() const { return m_optionA; }
    void setOptionA(quint8 option) { m_optionA = option; }
    quint8 optionB() const { return m_optionB; }
    void setOptionB(quint8 option) { m_optionB = option; }

    // Replaces every field; a stored count above the generic forms' limit or
    // short input throws std::runtime_error.
    void load(InStream &stream) override
    {
        Archive::readValue(stream, m_sequence);
        stream >> m_optionA >> m_optionB;
    }
    void save(OutStream &stream) const override
    {
        Archive::writeValue(stream, m_sequence);
        stream << m_optionA << m_optionB;
    }

private:
    std::vector<quint32> m_sequence;
    quint8 m_optionA = 0;
    quint8 m_optionB = 0;
};
