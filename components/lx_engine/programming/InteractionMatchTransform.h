#pragma once

// The shared shape of the two equality transform kinds (scenes and tags): the
// number an incoming scene or tag is tested against.
//
// Stored form: match quint32.
//
// Thread: that of its owner.

#include "components/lx_engine/programming/InteractionTransformDefinition.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"

template <class Kind>
class InteractionMatchTransform : public InteractionTransformKind<Kind>
{
public:
    // A scene or tag number; kNoNumber for none.
    quint32 match() const { return m_match; }
    void setMatch(quint32 number) { m_match = number; }

    // Whether an incoming scene or tag is the one matched. A definition that
    // names none matches nothing, an incoming "none" included, so an unset
    // match never fires its binding.
    bool matches(quint32 number) const
    {
        return m_match != InteractionTransformDefinition::kNoNumber && number == m_match;
    }

    void load(InStream &stream) override { stream >> m_match; }
    void save(OutStream &stream) const override { stream << m_match; }

private:
    quint32 m_match = InteractionTransformDefinition::kNoNumber;
};
