#pragma once

// The shared shape of the two toggle transform kinds over scenes and tags:
// the number given for an off input and the number given for an on input.
//
// Stored form: first quint32 (off); second quint32 (on).
//
// Thread: that of its owner.

#include "components/lx_engine/programming/InteractionTransformDefinition.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"

template <class Kind>
class InteractionNumberPairTransform : public InteractionTransformKind<Kind>
{
public:
    // Scene or tag numbers; kNoNumber for none.
    quint32 first() const { return m_first; }
    void setFirst(quint32 number) { m_first = number; }
    quint32 second() const { return m_second; }
    void setSecond(quint32 number) { m_second = number; }

    // The scene or tag an on/off input maps to: second when on, first when
    // off; kNoNumber when that side names none.
    quint32 numberFor(bool on) const { return on ? m_second : m_first; }

    void load(InStream &stream) override { stream >> m_first >> m_second; }
    void save(OutStream &stream) const override { stream << m_first << m_second; }

private:
    quint32 m_first = InteractionTransformDefinition::kNoNumber;
    quint32 m_second = InteractionTransformDefinition::kNoNumber;
};
